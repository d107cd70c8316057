#include "platform/cloud/AnalyticsService.h"

#include <filesystem>
#include <memory>

#include "platform/cloud/EventLog.h"
#include "platform/engine/Application.h"

namespace {

constexpr size_t kRotateBytes = 1024 * 1024;
constexpr size_t kKeepRotated = 10;

struct State {
    std::string folder;
    std::unique_ptr<EventLog> log;
};

State& S() {
    static State state;
    return state;
}

EventLog& Log() {
    if (!S().log) {
        S().log = std::make_unique<EventLog>(AnalyticsService::Folder(), "events", kRotateBytes, kKeepRotated);
    }
    return *S().log;
}

}  // namespace

std::string AnalyticsService::Folder() {
    if (!S().folder.empty()) {
        return S().folder;
    }
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / "analytics").string();
}

void AnalyticsService::SetFolder(std::string folder) {
    S().folder = std::move(folder);
    S().log.reset();
}

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json record;
    record["kind"] = "event";
    record["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        params[key] = value;
    }
    record["params"] = params;
    Log().Append(std::move(record));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json record;
    record["kind"] = "user_property";
    record["name"] = name;
    record["value"] = value;
    Log().Append(std::move(record));
}

void AnalyticsService::RecordException(const std::string& type, const std::string& message) {
    nlohmann::ordered_json record;
    record["kind"] = "exception";
    record["type"] = type;
    record["message"] = message;
    Log().Append(std::move(record));
}

void AnalyticsService::SealForUpload() { Log().Seal(); }

void AnalyticsService::Reset() {
    S().log.reset();
    S().folder.clear();
}
