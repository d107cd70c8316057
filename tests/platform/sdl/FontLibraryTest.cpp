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

TEST_F(FontLibraryTest, SizesBeyondTheBoundCloseTheLeastRecentlyAskedFor) {
    const std::string face = sdl::FontLibrary::kDefaultFont;
    const int first = 10;
    const int height = TTF_FontHeight(fonts.Get(face, first));
    const int count = static_cast<int>(sdl::FontLibrary::kOpenFonts) + 8;
    for (int size = 11; size < 11 + count; ++size) {
        ASSERT_NE(fonts.Get(face, size), nullptr);
        fonts.Get(face, first);  // in use all along: stays open
    }
    EXPECT_EQ(fonts.OpenNow(), sdl::FontLibrary::kOpenFonts);
    const int opens = fonts.Opens();
    EXPECT_EQ(opens, count + 1);
    EXPECT_EQ(TTF_FontHeight(fonts.Get(face, first)), height);
    EXPECT_EQ(fonts.Opens(), opens) << "the size in use was kept";
    TTF_Font* reopened = fonts.Get(face, 11);  // the oldest of the others: closed
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(fonts.Opens(), opens + 1);
    EXPECT_EQ(fonts.OpenNow(), sdl::FontLibrary::kOpenFonts);
    EXPECT_EQ(fonts.FileReads(), 1) << "reopened from the kept bytes";
    int w11 = 0, h11 = 0;
    TTF_SizeUTF8(reopened, "Quillet", &w11, &h11);
    sdl::FontLibrary other{std::string(QUILLET_TEST_ASSETS) + "/fonts"};
    int w = 0, h = 0;
    TTF_SizeUTF8(other.Get(face, 11), "Quillet", &w, &h);
    EXPECT_EQ(w11, w);
    EXPECT_EQ(h11, h);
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
