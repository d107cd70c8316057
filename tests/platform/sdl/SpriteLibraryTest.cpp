#include "platform/sdl/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/PngWriter.h"
#include "support/EngineTest.h"

namespace {

uint32_t& Pixel(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + y * s.pitch)[x];
}

sdl::SurfacePtr Picture(int w, int h) {
    return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

class SpriteLibraryTest : public testing_support::EngineTest {
protected:
    // Byte for byte the build's file of the picture's size.
    bool SameAsFile(const SDL_Surface& picture, const std::string& name) const {
        std::string error;
        sdl::SurfacePtr file = sdl::ReadPng(sprites.PathOf(name, picture.w, picture.h), error);
        return file && file->pitch == picture.pitch &&
               SDL_memcmp(picture.pixels, file->pixels, static_cast<size_t>(picture.pitch) * static_cast<size_t>(picture.h)) == 0;
    }

    sdl::SpriteLibrary sprites{std::string(QUILLET_TEST_ASSETS) + "/sprites"};
};

TEST_F(SpriteLibraryTest, ASizeMadeAtBuildTimeIsReadAsItIsAndOthersAreResampledFromALargerOne) {
    ASSERT_EQ(sprites.NativeSize("tile_green").x, 180.0f);
    sdl::SurfacePtr half = sprites.Rasterize("tile_green", 90, 90);
    ASSERT_TRUE(half);
    EXPECT_EQ(sprites.Loads(), 1);
    EXPECT_TRUE(SameAsFile(*half, "tile_green"));

    sdl::SurfacePtr odd = sprites.Rasterize("tile_green", 61, 47);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->w, 61);
    EXPECT_EQ(odd->h, 47);
    EXPECT_EQ(sprites.Loads(), 2);
    // The green face in the middle, nothing in the rounded corner.
    const uint32_t centre = Pixel(*odd, 30, 23);
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF);
    EXPECT_EQ(Pixel(*odd, 0, 0) >> 24, 0u);

    EXPECT_FALSE(sprites.Rasterize("no_such_sprite", 10, 10));
    EXPECT_FALSE(sprites.Has("no_such_sprite"));
    int reports = 0;
    for (const auto& line : logLines) {
        reports += line.find("no_such_sprite") != std::string::npos;
    }
    EXPECT_EQ(reports, 1) << "reported once";
}

TEST_F(SpriteLibraryTest, WarmedPicturesAreReadOnceAndServeEverySizeBelowThem) {
    sprites.QueueWarm(0.5f);
    while (sprites.Warm(16)) {
    }
    const int warmed = sprites.Loads();
    EXPECT_GT(warmed, 80);
    ASSERT_TRUE(sprites.Rasterize("bg_look_2", 540, 960));
    ASSERT_TRUE(sprites.Rasterize("settings", 40, 40));
    ASSERT_TRUE(sprites.Rasterize("settings", 37, 37));
    ASSERT_TRUE(sprites.Rasterize("tile_yellow", 82, 82));
    EXPECT_EQ(sprites.Loads(), warmed);
}

TEST_F(SpriteLibraryTest, PicturesWarmedOnRequestOnlyAreLeftOutUntilNamed) {
    sprites.SetWarmOnRequest({"bg_look_"});
    sprites.WarmAlso("bg_look_3");  // named before the queue exists: comes with it
    sprites.QueueWarm(0.5f);
    while (sprites.Warm(16)) {
    }
    const int warmed = sprites.Loads();
    ASSERT_TRUE(sprites.Rasterize("bg_look_3", 540, 960));
    EXPECT_EQ(sprites.Loads(), warmed) << "the named background was ready";
    ASSERT_TRUE(sprites.Rasterize("bg_look_2", 540, 960));
    EXPECT_EQ(sprites.Loads(), warmed + 1) << "the others were not decoded ahead";

    sprites.WarmAlso("bg_look_5");  // named while warming has run: next in the queue
    EXPECT_EQ(sprites.NextWarmPixels(), 540 * 960);
    EXPECT_FALSE(sprites.Warm(1));
    ASSERT_TRUE(sprites.Rasterize("bg_look_5", 540, 960));
    EXPECT_EQ(sprites.Loads(), warmed + 2);
}

TEST_F(SpriteLibraryTest, APictureDrawnBeforeWarmingIsNotWarmedAgain) {
    sdl::SpriteLibrary fresh{std::string(QUILLET_TEST_ASSETS) + "/sprites"};
    fresh.QueueWarm(0.5f);
    while (fresh.Warm(16)) {
    }
    ASSERT_TRUE(sprites.Rasterize("bg_look_1", 540, 960));
    sprites.QueueWarm(0.5f);
    while (sprites.Warm(16)) {
    }
    EXPECT_EQ(sprites.Loads(), fresh.Loads());
    EXPECT_EQ(sprites.WarmedPixels(), fresh.WarmedPixels() - 540 * 960);
}

TEST_F(SpriteLibraryTest, WarmedPicturesOfAScenesOwnSpritesGoWithItAndComeBackWithIt) {
    sprites.QueueWarm(0.5f);
    while (sprites.Warm(16)) {
    }
    const int64_t warmed = sprites.WarmedPixels();
    const int64_t released = sprites.ReleaseWarmed("map_");
    EXPECT_GE(released, 4 * 540 * 1024) << "the map's four sections at least";
    EXPECT_EQ(sprites.WarmedPixels(), warmed - released);
    EXPECT_EQ(sprites.ReleaseWarmed("map_"), 0);
    const int loads = sprites.Loads();
    ASSERT_TRUE(sprites.Rasterize("tile_yellow", 82, 82));
    EXPECT_EQ(sprites.Loads(), loads) << "the others stay ready";
    ASSERT_TRUE(sprites.Rasterize("map_section_1", 540, 1024));
    EXPECT_EQ(sprites.Loads(), loads + 1) << "one let go is read when drawn";

    sprites.WarmAgain("map_");
    EXPECT_EQ(sprites.NextWarmPixels(), 540 * 1024);
    while (sprites.Warm(16)) {
    }
    EXPECT_EQ(sprites.WarmedPixels(), warmed - 540 * 1024) << "all but the one drawn meanwhile";
    const int again = sprites.Loads();
    ASSERT_TRUE(sprites.Rasterize("map_section_2", 540, 1024));
    EXPECT_EQ(sprites.Loads(), again);
}

TEST(Resample, ShrinkingAveragesAndGrowingKeepsTheEdges) {
    sdl::SurfacePtr checker = Picture(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            Pixel(*checker, x, y) = (x + y) % 2 ? 0xFFFFFFFFu : 0x00000000u;  // premultiplied white or nothing
        }
    }
    sdl::SurfacePtr small = sdl::Resample(*checker, 2, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Pixel(*small, i % 2, i / 2), 0x80808080u);  // half-covered white, premultiplied
    }
    sdl::SurfacePtr odd = sdl::Resample(*checker, 3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint32_t p = Pixel(*odd, x, y);
            for (int shift : {0, 8, 16}) {
                EXPECT_LE((p >> shift) & 0xFF, p >> 24) << "no channel above its alpha";
            }
        }
    }
    sdl::SurfacePtr big = sdl::Resample(*checker, 8, 8);
    EXPECT_EQ(Pixel(*big, 0, 0), 0u);
    EXPECT_EQ(Pixel(*big, 7, 0), 0xFFFFFFFFu);
}

TEST(PngFiles, WhatIsWrittenReadsBack) {
    const std::string path = (std::filesystem::temp_directory_path() / "quillet-png-test.png").string();
    for (const uint32_t alpha : {0xFFu, 0x40u}) {
        sdl::SurfacePtr picture = Picture(5, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                Pixel(*picture, x, y) = (alpha << 24) | static_cast<uint32_t>(x * 50) << 16 | static_cast<uint32_t>(y * 100) << 8 | 0x33u;
            }
        }
        ASSERT_EQ(sdl::WritePng(*picture, path), "");
        std::string error;
        sdl::SurfacePtr back = sdl::ReadPng(path, error);
        ASSERT_TRUE(back) << error;
        sdl::Premultiply(*picture);  // read back premultiplied
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(Pixel(*back, x, y), Pixel(*picture, x, y)) << x << "," << y << " alpha " << alpha;
            }
        }
    }
    // A file cut short is refused with a reason, not read as a picture.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
    std::string cut;
    EXPECT_FALSE(sdl::ReadPng(path, cut));
    EXPECT_FALSE(cut.empty());
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(sdl::ReadPng(path, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SpriteLibraryTest, APictureDecodedAheadIsTheOneDrawn) {
    sprites.DecodeAhead("tile_green", 90, 90);
    sprites.DecodeAhead("tile_green", 61, 47);  // no such picture: nothing to decode ahead
    sdl::SurfacePtr ahead = sprites.Rasterize("tile_green", 90, 90);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(sprites.Loads(), 1);
    EXPECT_TRUE(SameAsFile(*ahead, "tile_green"));
    ASSERT_TRUE(sprites.Rasterize("tile_green", 90, 90));  // taken once: the next is read again
    EXPECT_EQ(sprites.Loads(), 2);
}

TEST_F(SpriteLibraryTest, AnOpaqueBackgroundReadsOpaque) {
    // The build writes full-screen backgrounds without an alpha channel.
    std::string error;
    sdl::SurfacePtr back = sdl::ReadPng(sprites.PathOf("splash_background", 450, 800), error);
    ASSERT_TRUE(back) << error;
    for (int y = 0; y < back->h; y += 37) {
        for (int x = 0; x < back->w; x += 29) {
            ASSERT_EQ(Pixel(*back, x, y) >> 24, 0xFFu) << x << "," << y;
        }
    }
}

}  // namespace
