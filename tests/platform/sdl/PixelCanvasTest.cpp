#include "platform/sdl/PixelCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A scaled upright picture is sampled bilinearly at each pixel's centre, its edges clamped, and
// laid over what is there: checked against the same sampling done in floating point, for growing
// and shrinking, tinted and not, across widths that are no multiple of four.
TEST(PixelCanvasTest, AScaledPictureIsSampledBilinearlyAtEachPixelCentre) {
    constexpr int kW = 13, kH = 7;
    Pixels picture(kW, kH, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t a = (x + y) % 4 == 0 ? 0 : (x * 37 + y * 91) % 256;
            const auto channel = [a](uint32_t v) { return v * a / 255; };  // premultiplied
            picture.data[static_cast<size_t>(y * kW + x)] =
                (a << 24) | (channel((x * 53) % 256) << 16) | (channel((y * 71) % 256) << 8) | channel((x * y * 29) % 256);
        }
    }
    const auto byte = [](uint32_t p, int shift) { return static_cast<double>((p >> shift) & 0xFF); };
    for (const float scale : {2.3f, 0.55f, 1.07f}) {
        for (const Tint tint : {Tint{}, Tint{200, 90, 255, 180}}) {
            Pixels target(40, 30, 0xFF204060u);
            PixelCanvas canvas;
            canvas.SetTarget(target.surface);
            const float left = 3.25f, bottom = 27.0f;
            canvas.Draw(*picture.surface, {0, 0, kW, kH}, {scale, 0, 0, -scale, left, bottom}, {0, 0, kW, kH}, tint);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const double u = (x + 0.5 - left) / scale, v = kH - (bottom - (y + 0.5)) / scale;
                    uint32_t expected = 0xFF204060u;
                    if (u >= 0 && u < kW && v >= 0 && v < kH) {
                        const double cu = std::clamp(u - 0.5, 0.0, kW - 1.0), cv = std::clamp(v - 0.5, 0.0, kH - 1.0);
                        const int x0 = static_cast<int>(cu), y0 = static_cast<int>(cv);
                        const int x1 = std::min(x0 + 1, kW - 1), y1 = std::min(y0 + 1, kH - 1);
                        const double fx = cu - x0, fy = cv - y0;
                        const double tints[4] = {tint.b / 255.0, tint.g / 255.0, tint.r / 255.0, 1.0};
                        double out[4];
                        const double alpha = tint.a / 255.0;
                        double sa = 0;
                        for (int c = 3; c >= 0; --c) {
                            const auto at = [&](int px, int py) { return byte(picture.At(px, py), c * 8); };
                            const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
                            const double low = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
                            out[c] = (top * (1 - fy) + low * fy) * tints[c] * alpha;
                            if (c == 3) {
                                sa = out[3] / 255.0;
                            }
                            out[c] += byte(0xFF204060u, c * 8) * (1 - sa);
                        }
                        expected = 0;
                        for (int c = 0; c < 4; ++c) {
                            expected |= static_cast<uint32_t>(std::lround(std::clamp(out[c], 0.0, 255.0))) << (c * 8);
                        }
                    }
                    const uint32_t got = target.At(x, y);
                    for (int c = 0; c < 4; ++c) {
                        ASSERT_NEAR(byte(got, c * 8), byte(expected, c * 8), 3.0)
                            << "scale " << scale << " tinted " << !tint.IsIdentity() << " at " << x << "," << y << " channel " << c;
                    }
                }
            }
        }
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
