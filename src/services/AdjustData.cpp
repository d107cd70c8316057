#include "services/AdjustData.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumbers.h"
#include "platform/engine/Log.h"

AdjustData AdjustData::Parse(const std::string& json) {
    AdjustData data;
    if (json.empty()) {
        return data;
    }
    try {
        const auto j = nlohmann::json::parse(json);
        AdjustData parsed;
        parsed.iOSVersion = j.value("iOSVersion", std::string());
        parsed.googlePlayVersion = j.value("googlePlayVersion", std::string());
        if (auto it = j.find("conversionValue"); it != j.end()) {
            parsed.conversionValue = engine::ReadInteger<int32_t>(*it);
        }
        return parsed;
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("adjust_data could not be read, using the default record: ") + ex.what());
        return data;
    }
}

std::optional<std::vector<int64_t>> AdjustData::ParseVersion(const std::string& version) {
    std::vector<int64_t> parts;
    std::string current;
    for (size_t i = 0; i <= version.size(); ++i) {
        if (i == version.size() || version[i] == '.') {
            if (current.empty() || current.size() > 9) {
                return std::nullopt;
            }
            parts.push_back(std::stoll(current));
            current.clear();
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(version[i]))) {
            return std::nullopt;
        }
        current += version[i];
    }
    if (parts.empty() || parts.size() > 4) {
        return std::nullopt;
    }
    parts.resize(4, 0);
    return parts;
}

bool AdjustData::IsLiveVersion(const std::string& appVersion) const {
    if (googlePlayVersion.empty()) {
        return false;
    }
    const auto store = ParseVersion(googlePlayVersion);
    const auto app = ParseVersion(appVersion);
    if (!store || !app) {
        engine::Log::Warning("adjust_data googlePlayVersion is not a version number; treating this run as a test build");
        return false;
    }
    return *store >= *app;
}
