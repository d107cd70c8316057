#include "platform/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineTest.h"

namespace {

class FontLibraryTest : public testing_support::EngineTest {
protected:
    int LinesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(),
                                              [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    sdl::FontLibrary fonts{std::string(QUILLET_TEST_ASSETS) + "/fonts"};
};

TEST_F(FontLibraryTest, EachFileIsReadOnceForEverySizeAndOutline) {
    ASSERT_TRUE(fonts.Ready());
    TTF_Font* small = fonts.Get(sdl::FontLibrary::kFallbackFont, 12);
    TTF_Font* large = fonts.Get(sdl::FontLibrary::kFallbackFont, 48);
    TTF_Font* outlined = fonts.Get(sdl::FontLibrary::kFallbackFont, 48, 2);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_NE(small, large);
    EXPECT_NE(large, outlined);
    EXPECT_EQ(fonts.Get(sdl::FontLibrary::kFallbackFont, 48), large);
    EXPECT_GT(TTF_FontHeight(large), TTF_FontHeight(small));  // opened from the kept bytes at its size
    EXPECT_EQ(fonts.FileReads(), 1);
    fonts.Get(sdl::FontLibrary::kDefaultFont, 20);
    EXPECT_EQ(fonts.FileReads(), 2);
}

TEST_F(FontLibraryTest, AFileReadOnceStartUpIsOverIsLogged) {
    fonts.Get(sdl::FontLibrary::kFallbackFont, 20);
    fonts.EndWarmUp();
    fonts.Get(sdl::FontLibrary::kFallbackFont, 30);  // from memory
    EXPECT_EQ(LinesWith("read after start-up"), 0);
    fonts.Get(sdl::FontLibrary::kDefaultFont, 30);
    EXPECT_EQ(LinesWith(std::string("Font '") + sdl::FontLibrary::kDefaultFont + "' read after start-up"), 1);
}

TEST_F(FontLibraryTest, TheFallbackFaceIsReadOnlyForATextThatNeedsIt) {
    const std::string face = sdl::FontLibrary::kDefaultFont;
    EXPECT_EQ(fonts.FallbackFor(face, 30, 0, "Loading \u00dcber \u00e9t\u00e9"), nullptr);
    EXPECT_EQ(fonts.FileReads(), 1) << "the face alone has every letter";
    TTF_Font* fallback = fonts.FallbackFor(face, 30, 0, "Enter \u21b5");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback, fonts.FallbackFor(face, 30));
    EXPECT_EQ(fonts.FileReads(), 2);
}

}  // namespace
