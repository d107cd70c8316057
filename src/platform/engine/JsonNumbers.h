#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A whole number of type Int read from JSON that came from outside. nlohmann's own get<Int>()
// converts a number that does not fit (1e30, 2^40, 9e18 into an int) without a check, which is
// undefined behaviour for a float and a silent wrap for an integer. Here such a number throws
// nlohmann's out_of_range (406), so the reader treats its record as unreadable. A fraction in
// range is cut toward zero, as get<Int>() does; anything that is not a number reads as get<Int>().
template <typename Int, typename Json>
Int ReadInteger(const Json& value) {
    static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>);
    constexpr auto kMin = std::numeric_limits<Int>::min();
    constexpr auto kMax = std::numeric_limits<Int>::max();
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        // -2^63 and 2^63 are exact in a double; every Int fits in that range.
        if (!(d >= static_cast<double>(kMin) && d < -static_cast<double>(kMin))) {
            throw Json::out_of_range::create(406, "number out of range", &value);
        }
        const auto whole = static_cast<int64_t>(std::trunc(d));
        if (whole < kMin || whole > kMax) {
            throw Json::out_of_range::create(406, "number out of range", &value);
        }
        return static_cast<Int>(whole);
    }
    if (value.is_number_unsigned()) {
        const auto u = value.template get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) {
            throw Json::out_of_range::create(406, "number out of range", &value);
        }
        return static_cast<Int>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.template get<int64_t>();
        if (i < kMin || i > kMax) {
            throw Json::out_of_range::create(406, "number out of range", &value);
        }
        return static_cast<Int>(i);
    }
    return value.template get<Int>();  // throws type_error for text, objects, arrays, null
}

// A JSON array of whole numbers, each read as ReadInteger does.
template <typename Int, typename Json>
std::vector<Int> ReadIntegers(const Json& value) {
    if (!value.is_array()) {
        throw Json::type_error::create(302, "a list of numbers is needed", &value);
    }
    std::vector<Int> out;
    out.reserve(value.size());
    for (const auto& item : value) {
        out.push_back(ReadInteger<Int>(item));
    }
    return out;
}

}  // namespace engine
