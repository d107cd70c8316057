#include "platform/cloud/ConfigDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigDocumentTest, ANumberTooLargeForADoubleRefusesTheDocumentWithoutQuotingIt) {
    const auto parsed = ConfigDocument::Parse(R"({"level_play_coins":40,"bonus_coins":1E6425382})",
                                              {{"level_play_coins", ConfigDocument::Kind::kInt}});
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error.find("1E6425382"), std::string::npos) << parsed.error;
}

TEST(ConfigDocumentTest, WhatIsDumpedReadsBackTheSame) {
    const std::map<std::string, ConfigDocument::Kind> kinds{{"coins", ConfigDocument::Kind::kInt},
                                                            {"ratio", ConfigDocument::Kind::kDouble}};
    const auto parsed = ConfigDocument::Parse(R"({"coins":7.0,"ratio":0.1,"on":true,"name":"é\u0000x"})", kinds);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto again = ConfigDocument::Parse(ConfigDocument::Dump(parsed.values), kinds);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.values, parsed.values);
}

}  // namespace
