/*
 * Computes eased progress with one closed formula per curve, after answering both ends first so
 * that rounding in the sine and cosine cannot shift them.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tween {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

// InBack turned around, 1 - InBack(1 - t): with a positive s it passes 1 and then settles back on
// it.
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::kLinear: return t;
        case Ease::kInQuad: return t * t;
        case Ease::kOutQuad: return t * (2.0f - t);
        case Ease::kInOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::kInSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::kOutSine: return std::sin(t * kHalfPi);
        case Ease::kInOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::kInBack: return InBack(t, overshoot);
        case Ease::kOutBack: return OutBack(t, overshoot);
        case Ease::kInOutBack: {
            const float s = overshoot * 1.525f;  // the usual widening for the two-sided curve
            // Each half plays a one-sided curve at double speed and half height; they meet at 0.5,
            // since OutBack(0, s) is 0.
            return t < 0.5f ? 0.5f * InBack(2.0f * t, s) : 0.5f * OutBack(2.0f * t - 1.0f, s) + 0.5f;
        }
    }
    return t;
}

}  // namespace tween
