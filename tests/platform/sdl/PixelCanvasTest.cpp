#include "platform/sdl/PixelCanvas.h"

#include <gtest/gtest.h>

#include <vector>

using sdl::ApplyTint;
using sdl::BlendOver;
using sdl::PixelCanvas;
using sdl::Tint;

namespace {

struct Pixels {
    Pixels(int w, int h, uint32_t fill) : data(static_cast<size_t>(w * h), fill) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(data.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    uint32_t At(int x, int y) const { return data[static_cast<size_t>(y * surface->w + x)]; }
    std::vector<uint32_t> data;
    SDL_Surface* surface = nullptr;
};

// Local units are pixels; y up from the target's bottom edge `height`.
engine::Affine2D Upright(float height) { return {1, 0, 0, -1, 0, height}; }

TEST(PixelCanvasTest, PremultipliedOverAndTint) {
    struct Case {
        uint32_t dst, src, out;
    };
    for (const Case c : {Case{0xFF000000u, 0xFFFF0000u, 0xFFFF0000u},   // opaque replaces
                         Case{0xFF123456u, 0x00000000u, 0xFF123456u},   // transparent keeps
                         Case{0xFF000000u, 0x80808080u, 0xFF808080u},   // half white over black
                         Case{0xFFFFFFFFu, 0x80000000u, 0xFF7F7F7Fu}}) {  // half black over white
        EXPECT_EQ(BlendOver(c.dst, c.src), c.out) << std::hex << c.src;
    }
    EXPECT_EQ(ApplyTint(0xFFFFFFFFu, Tint{}), 0xFFFFFFFFu);
    EXPECT_EQ(ApplyTint(0xFFFFFFFFu, Tint{255, 0, 0, 255}), 0xFFFF0000u);
    EXPECT_EQ(ApplyTint(0xFFFFFFFFu, Tint{255, 255, 255, 128}), 0x80808080u);
}

TEST(PixelCanvasTest, UprightCopiesLandOnTheirPixelsAndStayInsideTheClip) {
    // Nine pixels wide so that both the four-at-a-time and the single-pixel paths run.
    Pixels picture(9, 1, 0);
    for (int x = 0; x < 9; ++x) {
        picture.data[static_cast<size_t>(x)] = x % 3 == 0 ? 0xFF00FF00u : (x % 3 == 1 ? 0x80800000u : 0x00000000u);
    }
    Pixels target(12, 4, 0xFF000000u);
    PixelCanvas canvas;
    canvas.SetTarget(target.surface);
    canvas.SetClip(SDL_Rect{0, 0, 10, 4});
    canvas.Draw(*picture.surface, {0, 0, 9, 1}, Upright(4), {2, 1, 9, 1}, Tint{});  // top-left at (2, 2)
    for (int x = 0; x < 12; ++x) {
        const int i = x - 2;
        uint32_t expected = 0xFF000000u;
        if (i >= 0 && i < 9 && x < 10) {
            expected = BlendOver(0xFF000000u, picture.data[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(target.At(x, 2), expected) << x;
        EXPECT_EQ(target.At(x, 1), 0xFF000000u) << x;
    }
}

TEST(PixelCanvasTest, ATurnedPictureIsSampledThroughItsTransform) {
    Pixels picture(2, 1, 0);
    picture.data = {0xFFFF0000u, 0xFF0000FFu};  // red left, blue right
    Pixels target(4, 4, 0xFF000000u);
    PixelCanvas canvas;
    canvas.SetTarget(target.surface);
    // A quarter turn counter-clockwise about the target's centre: left goes down, right goes up.
    const engine::Affine2D turn = Upright(4) * engine::Affine2D::Translate({2, 2}) * engine::Affine2D::RotateDegrees(90);
    canvas.Draw(*picture.surface, {0, 0, 2, 1}, turn, {-2, -1, 4, 2}, Tint{});
    EXPECT_EQ(target.At(1, 3) & 0x00FFFFFFu, 0xFF0000u);  // bottom: red
    EXPECT_EQ(target.At(1, 0) & 0x00FFFFFFu, 0x0000FFu);  // top: blue
    EXPECT_EQ(target.At(0, 1), 0xFF000000u);              // beside the turned picture: untouched
}

TEST(PixelCanvasTest, SolidFillsBlendAndRespectTheClip) {
    Pixels target(4, 2, 0xFF000000u);
    PixelCanvas canvas;
    canvas.SetTarget(target.surface);
    canvas.SetClip(SDL_Rect{0, 0, 3, 2});
    canvas.DrawSolid(Upright(2), {0, 0, 4, 2}, 0x80808080u);
    EXPECT_EQ(target.At(0, 0), 0xFF808080u);
    EXPECT_EQ(target.At(3, 1), 0xFF000000u);
}

}  // namespace
