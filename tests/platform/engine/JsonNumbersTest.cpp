#include "platform/engine/JsonNumbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

template <typename Int>
std::optional<Int> Read(const char* text) {
    try {
        return engine::ReadInteger<Int>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

TEST(JsonNumbersTest, NumbersThatDoNotFitAreRefusedNotWrapped) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"7", 7},           {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},                  {"18446744073709551615", std::nullopt},
        {"8.9e24", std::nullopt},                       {"-1e300", std::nullopt},  {"2.9", 2},
        {"-2.9", -2},       {"2147483647.5", INT32_MAX}, {"\"5\"", std::nullopt},  {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read<int32_t>(c.text), c.value) << c.text;
    }
    EXPECT_EQ(Read<int64_t>("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Read<int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Read<int64_t>("9.3e18"), std::nullopt);
    EXPECT_EQ(Read<int64_t>("-9.223372036854775808e18"), INT64_MIN);
}

TEST(JsonNumbersTest, AListIsReadItemByItem) {
    EXPECT_EQ(engine::ReadIntegers<int>(nlohmann::json::parse("[1,2.5,-3]")), (std::vector<int>{1, 2, -3}));
    EXPECT_THROW(engine::ReadIntegers<int>(nlohmann::json::parse("[1,1e30]")), nlohmann::json::out_of_range);
    EXPECT_THROW(engine::ReadIntegers<int>(nlohmann::json::parse("{}")), nlohmann::json::type_error);
}

}  // namespace
