#pragma once
#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"
#include "play/TutorialAnim.h"

// An endless pulse of the object's scale to 1.05 times its resting scale and back; the tutorial
// points at things with it, and the hint button draws attention with it when the player idles.
class ScaleAnim : public TutorialAnim {
public:
    static constexpr float kPulseScale = 1.05f;

    float animDuration = 0.25f;  // one way, seconds
    engine::Vector3 defaultScale{-1.0f, -1.0f, -1.0f};  // resting scale, captured once

    void PlayAnim() override;
    void StopAnim() override;
    bool IsAnimating() const override { return isAnimating_; }

protected:
    void SetDefaultProperties() override;
    void OnDestroy() override;

private:
    bool HasDefaultScale() const { return defaultScale != engine::Vector3{-1.0f, -1.0f, -1.0f}; }

    tween::TweenHandle pulse_;
    bool isAnimating_ = false;
};
