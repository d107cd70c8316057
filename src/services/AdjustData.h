#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The remote "adjust_data" record: which version is live in the store and the conversion value.
struct AdjustData {
    std::string iOSVersion;
    std::string googlePlayVersion;
    int32_t conversionValue = 6;

    // The default record for an empty or unreadable text (not live).
    static AdjustData Parse(const std::string& json);
    // True when the store's live version is set and at least `appVersion`: a build newer than
    // the store's is a test build. A version that is not a dotted number is never live.
    bool IsLiveVersion(const std::string& appVersion) const;

    // "1.2.0" -> {1, 2, 0}; none for anything that is not one to four dotted numbers.
    static std::optional<std::vector<int64_t>> ParseVersion(const std::string& version);
};
