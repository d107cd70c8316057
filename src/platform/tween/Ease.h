#pragma once

namespace tween {

// Easing curves: map the linear progress of one pass (0..1) to the eased progress. The back
// curves overshoot by `overshoot` (1.70158 gives the classic 10 % overshoot).
enum class Ease {
    kLinear,
    kInQuad,
    kOutQuad,
    kInOutQuad,
    kInSine,
    kOutSine,
    kInOutSine,
    kInBack,
    kOutBack,
    kInOutBack,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress at `t`; exactly 0 at t <= 0 and exactly 1 at t >= 1, so tweens land on their
// end values.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace tween
