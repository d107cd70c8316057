#include "platform/sdl/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using sdl::ParseHexColor;
using sdl::ParseRichText;
using sdl::TextRun;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases{
        {"plain", {{"plain", std::nullopt}}},
        {"a <color=#FF0000FF>red</color> b", {{"a ", std::nullopt}, {"red", kRed}, {" b", std::nullopt}}},
        {"<color=#ff0000>r<color=#00FF0080>g</color>r</color>", {{"r", kRed}, {"g", kHalfGreen}, {"r", kRed}}},
        {"<color=\"#FF0000\">q</color>", {{"q", kRed}}},
        {"<color=#FF0000>never closed", {{"<color=#FF0000>never closed", std::nullopt}}},
        {"stray</color> end", {{"stray</color> end", std::nullopt}}},
        {"<b>bold</b> <color=#GG0000>x</color>", {{"<b>bold</b> <color=#GG0000>x</color>", std::nullopt}}},
        {"<color=#FF0000></color>", {}},
        {"1 < 2 > 0", {{"1 < 2 > 0", std::nullopt}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
    }
}

TEST(RichTextTest, TagsStayTextWhenRichTextIsOff) {
    EXPECT_EQ(ParseRichText("<color=#FF0000>x</color>", false),
              (std::vector<TextRun>{{"<color=#FF0000>x</color>", std::nullopt}}));
}

TEST(RichTextTest, HexColoursNeedSixOrEightDigits) {
    EXPECT_EQ(ParseHexColor("#FF000080"), (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(ParseHexColor("#00ff00"), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(ParseHexColor("FF0000"));
    EXPECT_FALSE(ParseHexColor("#F00"));
    EXPECT_FALSE(ParseHexColor("#FF00001"));
}

}  // namespace
