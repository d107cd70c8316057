#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

using sdl::LayoutText;
using sdl::TextBlock;
using sdl::TextRun;

namespace {

// Every code point is 10 wide.
float Mono(std::string_view s) {
    float w = 0.0f;
    for (unsigned char c : s) {
        w += (c & 0xC0) != 0x80 ? 10.0f : 0.0f;
    }
    return w;
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> out;
    for (const auto& line : block.lines) {
        std::string s;
        for (const auto& piece : line.pieces) {
            s += piece.text;
        }
        out.push_back(s);
    }
    return out;
}

// As fonts measure: a string loses its last letter's 3 of room on the right, so words measured
// one by one add up to less than their line.
float Bearing(std::string_view s) { return s.empty() ? 0.0f : Mono(s) - 3.0f; }

TEST(TextLayoutTest, LinesAreAsWideAsTheirTextDrawnWhole) {
    const TextBlock one = LayoutText({{"ab cd ef", std::nullopt}}, 0, Bearing);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_FLOAT_EQ(one.lines[0].width, Bearing("ab cd ef"));
    EXPECT_FLOAT_EQ(one.width, Bearing("ab cd ef"));
    // 76 holds the words one by one (65) but not the line drawn whole (77).
    EXPECT_EQ(Lines(LayoutText({{"ab cd ef", std::nullopt}}, 76, Bearing)), (std::vector<std::string>{"ab cd", "ef"}));
    EXPECT_EQ(Lines(LayoutText({{"ab cd ef", std::nullopt}}, 77, Bearing)), (std::vector<std::string>{"ab cd ef"}));
}

TEST(TextLayoutTest, WrapsBetweenWordsAndDropsTheSpacesAtTheWrap) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"hello big world", 100, {"hello big", "world"}},
        {"hello big world", 0, {"hello big world"}},
        {"one\ntwo  three", 0, {"one", "two  three"}},
        {"abcdefghij klm", 50, {"abcde", "fghij", "klm"}},
        {"héééé x", 40, {"hééé", "é x"}},
        {"a\n\nb", 100, {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(LayoutText({{c.text, std::nullopt}}, c.width, Mono)), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, PiecesKeepTheirColoursAndPositions) {
    const engine::Color red{1, 0, 0, 1};
    const TextBlock block = LayoutText({{"ab ", std::nullopt}, {"cd", red}, {" ef", std::nullopt}}, 55, Mono);
    ASSERT_EQ(block.lines.size(), 2u);
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[1].text, "cd");
    EXPECT_EQ(block.lines[0].pieces[1].color, red);
    EXPECT_FLOAT_EQ(block.lines[0].pieces[1].x, 30.0f);
    EXPECT_FLOAT_EQ(block.lines[0].width, 50.0f);
    EXPECT_EQ(block.lines[1].pieces[0].text, "ef");
    EXPECT_FLOAT_EQ(block.width, 50.0f);
    EXPECT_FALSE(block.brokeWords);
}

TEST(TextLayoutTest, ReportsWordsSplitForWantOfRoom) {
    EXPECT_TRUE(LayoutText({{"enormous", std::nullopt}}, 30, Mono).brokeWords);
    EXPECT_FALSE(LayoutText({{"tiny", std::nullopt}}, 50, Mono).brokeWords);
}

}  // namespace
