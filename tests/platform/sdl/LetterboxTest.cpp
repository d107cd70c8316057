#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using sdl::Letterbox;

namespace {

TEST(LetterboxTest, FitsTheReferenceScreenCentredWithBarsOnTheLongSide) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    for (const Case c : {Case{450, 800, 450.0f / 1080.0f, 0.0f, 0.0f},       // same shape
                         Case{900, 800, 800.0f / 1920.0f, 225.0f, 0.0f},     // wide: bars left and right
                         Case{1080, 2400, 1.0f, 0.0f, 240.0f},               // tall: bars top and bottom
                         Case{2160, 3840, 2.0f, 0.0f, 0.0f}}) {              // high-DPI drawable
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.offsetX, c.offsetX, 1e-3f);
        EXPECT_NEAR(box.offsetY, c.offsetY, 1e-3f);
    }
}

TEST(LetterboxTest, MapsCornersBothWaysWithYFlipped) {
    const Letterbox box = Letterbox::Fit(900, 800);
    const Vector2 topLeft = box.ToPixels({0, 1920});
    EXPECT_NEAR(topLeft.x, 225.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
    const Vector2 bottomRight = box.ToPixels({1080, 0});
    EXPECT_NEAR(bottomRight.x, 675.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 800.0f, 1e-3f);
    for (Vector2 p : {Vector2{0, 0}, Vector2{540, 960}, Vector2{1000, 17}}) {
        const Vector2 back = box.ToReference(box.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    EXPECT_FALSE(box.Covers({100, 400}));  // on the left bar
    EXPECT_TRUE(box.Covers({450, 400}));
}

TEST(LetterboxTest, ADegenerateWindowDoesNotDivideByZero) {
    const Letterbox box = Letterbox::Fit(0, 0);
    EXPECT_GT(box.scale, 0.0f);
    const Vector2 r = box.ToReference({0, 0});
    EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y));
}

}  // namespace
