#pragma once
#include "platform/engine/Scheduler.h"
#include "platform/tween/Tween.h"
#include "ui/TweenAnim.h"

// A vertical bob, repeated: the anchored y goes to `defaultPos` + `moveMagnitude` over animTime
// (starting ease), looping `loops` times with `loopType`, now and then every `repeatInterval`
// seconds. Stop cancels the repeats only; a bob already running finishes.
class MoveRectYAnim : public TweenAnim {
public:
    float moveMagnitude = 0.0f;
    int loops = 1;
    int repeatInterval = 0;  // seconds; 0 or less bobs once
    tween::LoopType loopType = tween::LoopType::kYoyo;
    float defaultPos = -1.0f;  // the resting y, recorded at the first bob; -1 until then

    // Bobs (and schedules the repeats); the callback runs at once.
    void Play(CompletionCallback callback) override;
    // Cancels the repeats, then runs the callback at once.
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;

private:
    void Bob();

    engine::InvokeId repeat_ = 0;
};
