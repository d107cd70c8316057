#pragma once
#include "ui/TweenAnim.h"

// Shows by scaling the object up to `targetScale` and hides by scaling it to nothing. It remembers
// whether it is showing or hiding: asking again for the same only runs the callback.
class ShowHideScaleAnim : public TweenAnim {
public:
    float targetScale = 1.0f;
    float startingScale = -1.0f;  // scale set before the show; -1 keeps the current one

    void Play(CompletionCallback callback) override;
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;

private:
    void ScaleTo(float scale, float delay, tween::Ease ease, CompletionCallback callback);
};
