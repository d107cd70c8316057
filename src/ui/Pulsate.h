#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenGroup.h"

// An endless pulse of the object's scale: up to `pulseMultiplier` times its resting scale over
// `animDuration` and back, linearly. Starts when the object becomes active (if `pulseOnStart`)
// and stops, back at the resting scale, when it becomes inactive.
class Pulsate : public engine::Component {
public:
    float pulseMultiplier = 1.1f;
    float animDuration = 0.5f;
    bool pulseOnStart = true;
    engine::Vector3 defaultScale{-1.0f, -1.0f, -1.0f};  // resting scale; recorded at the first start
    bool isAnimating = false;

    void StartAnim();
    void StopAnim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool DefaultRecorded() const { return defaultScale != engine::Vector3{-1.0f, -1.0f, -1.0f}; }

    tween::TweenGroup tweens_;
};
