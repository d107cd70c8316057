#include "services/InterstitialTimeDataGroup.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace {

int32_t IntMember(const nlohmann::json& row, const char* name) {
    const auto found = row.find(name);
    if (found == row.end() || !found->is_number_integer()) {
        return 0;
    }
    const int64_t value = found->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<InterstitialTimeDataGroup> InterstitialTimeDataGroup::Parse(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("Interstitial timing table is not a JSON object; the configured table stays");
        return std::nullopt;
    }
    InterstitialTimeDataGroup group;
    const auto rows = root.find("data");
    if (rows == root.end() || !rows->is_array()) {
        return group;
    }
    for (const auto& row : *rows) {
        if (!row.is_object()) {
            continue;
        }
        group.data.push_back({IntMember(row, "minLaunchCount"), IntMember(row, "maxLaunchCount"),
                              IntMember(row, "firstInterstitialTime"), IntMember(row, "othersInterstitialTime")});
    }
    return group;
}
