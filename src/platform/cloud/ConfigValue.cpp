#include "platform/cloud/ConfigValue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

int64_t ConfigValue::LongValue() const {
    if (const auto* i = std::get_if<int64_t>(&data_)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&data_)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&data_)) {
        if (std::isnan(*d)) {
            return 0;
        }
        constexpr double LIMIT = 9.2233720368547748e18;  // 2^63
        if (*d >= LIMIT) {
            return std::numeric_limits<int64_t>::max();
        }
        if (*d <= -LIMIT) {
            return std::numeric_limits<int64_t>::min();
        }
        return static_cast<int64_t>(*d);
    }
    return 0;
}

bool ConfigValue::BooleanValue() const {
    if (const auto* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return false;
}

std::string ConfigValue::StringValue() const {
    if (const auto* s = std::get_if<std::string>(&data_)) {
        return *s;
    }
    if (const auto* b = std::get_if<bool>(&data_)) {
        return *b ? "true" : "false";
    }
    if (const auto* i = std::get_if<int64_t>(&data_)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&data_)) {
        return nlohmann::json(*d).dump();
    }
    return {};
}

std::optional<double> ConfigValue::DoubleValue() const {
    if (const auto* d = std::get_if<double>(&data_)) {
        return *d;
    }
    if (const auto* i = std::get_if<int64_t>(&data_)) {
        return static_cast<double>(*i);
    }
    return std::nullopt;
}
