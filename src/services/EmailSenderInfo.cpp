#include "services/EmailSenderInfo.h"

#include <nlohmann/json.hpp>

#include "platform/os/BuildSettings.h"

namespace {

bool ReadText(const nlohmann::json& object, const char* name, std::string& out) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

}  // namespace

std::optional<EmailSenderInfo> EmailSenderInfo::Parse(std::string_view json) {
    // The parser's own error text could quote the record, password included: never pass it on.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    EmailSenderInfo info;
    if (!ReadText(root, "email", info.email) || !ReadText(root, "password", info.password) ||
        !ReadText(root, "server", info.server)) {
        return std::nullopt;
    }
    const auto port = root.find("port");
    if (port != root.end() && !port->is_null()) {
        if (!port->is_number_integer() || port->get<int64_t>() < 1 || port->get<int64_t>() > 65535) {
            return std::nullopt;
        }
        info.port = static_cast<int32_t>(port->get<int64_t>());
    }
    return info;
}

EmailSenderInfo EmailSenderInfo::Default() {
    const BuildSettings::SenderEmail& sender = BuildSettings::Current().senderEmail;
    return {sender.email, sender.password, sender.server, sender.port};
}
