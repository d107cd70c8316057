/*
 * Compares the easing curves with precomputed values, then checks their ends and the overshoot
 * parameter. Interior points allow a small tolerance, while the ends must match exactly so that a
 * tween finishes on its target value.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using tween::Ease;

namespace {

TEST(EaseTest, CurvesAtChosenPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::kLinear, 0.25f, 0.25f},
        {Ease::kInQuad, 0.5f, 0.25f},
        {Ease::kOutQuad, 0.5f, 0.75f},
        {Ease::kInOutQuad, 0.25f, 0.125f},
        {Ease::kInOutQuad, 0.75f, 0.875f},
        {Ease::kInSine, 0.5f, 0.2928932f},
        {Ease::kOutSine, 0.5f, 0.7071068f},
        {Ease::kInOutSine, 0.25f, 0.1464466f},
        {Ease::kInBack, 0.5f, -0.0876975f},   // dips below the start first
        {Ease::kOutBack, 0.5f, 1.0876975f},   // overshoots the end
        {Ease::kOutBack, 0.8f, 1.0464506f},
        {Ease::kInOutBack, 0.25f, -0.0996818f},
        {Ease::kInOutBack, 0.75f, 1.0996818f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    // The range relies on kLinear being the first enumerator and kInOutBack the last; a curve
    // placed outside it would go untested.
    for (int e = static_cast<int>(Ease::kLinear); e <= static_cast<int>(Ease::kInOutBack); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(tween::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(tween::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
        // Time past the end is held at 1 rather than extrapolated.
        EXPECT_EQ(tween::Evaluate(static_cast<Ease>(e), 1.5f), 1.0f);
    }
}

TEST(EaseTest, OvershootZeroTurnsOutBackIntoAPlainCubic) {
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(tween::Evaluate(Ease::kOutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
}

}  // namespace
