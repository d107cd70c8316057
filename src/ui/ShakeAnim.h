#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenGroup.h"

// Draws the eye to something (a reward that is ready): a 0.8 s shake, now and then every 2 s,
// until stopped. A shake grows the scale to 1.1 times the resting scale and back while the
// rotation swings to 10 degrees, to -10 and back to 0.
class ShakeAnim : public engine::Component {
public:
    static constexpr float kRepeatInterval = 2.0f;
    static constexpr float kStepTime = 0.2f;  // a shake is four steps

    bool isShaking = false;
    engine::Vector3 defaultScale{-1.0f, -1.0f, -1.0f};  // resting scale; recorded at the first use

    void StartAnim();
    // Cancels the repeats and puts scale and rotation back at once.
    void StopAnim();

protected:
    // Pending repeats are cancelled; the shaking mark stays (callers stop before they start).
    void OnDisable() override;

private:
    void Shake();
    void RecordDefault();

    tween::TweenGroup tweens_;
};
