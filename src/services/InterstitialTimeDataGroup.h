#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "services/InterstitialTimeData.h"

// The timing table as JSON: {"data": [{"minLaunchCount", "maxLaunchCount",
// "firstInterstitialTime", "othersInterstitialTime"}, ...]}.
struct InterstitialTimeDataGroup {
    std::vector<InterstitialTimeData> data;

    // None (logged) when the text is not such an object; missing members of a row read as 0.
    static std::optional<InterstitialTimeDataGroup> Parse(std::string_view json);
};
