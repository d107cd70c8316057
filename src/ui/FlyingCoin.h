#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenGroup.h"

namespace engine {
class RectTransform;
}

// One coin of the daily reward: pops in, then flies to the coin counter.
class FlyingCoin : public engine::Component {
public:
    static constexpr float kShowTime = 0.3f;
    static constexpr float kFlyTime = 0.75f;

    // Scales the coin in from nothing to its own scale after `delay`.
    void Show(float delay);
    // Flies to where `targetTransform` is now, after `delay`, drawn above its siblings; on
    // arrival plays the coin sound, runs `CompletionCallback` and hides the coin.
    void FlyTo(engine::RectTransform& targetTransform, float delay, std::function<void()> CompletionCallback);

private:
    engine::Vector3 restingScale_;
    bool hasRestingScale_ = false;  // a second Show must not take the zero scale for its own
    tween::TweenGroup tweens_;
};
