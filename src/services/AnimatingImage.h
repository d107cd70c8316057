#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/tween/TweenGroup.h"

// The cover of a scene switch: a full-screen image that fades in over the screen and out again.
// Its two clips are started by the triggers "FadeIn" and "FadeOut" and report their ends once
// each to the callback handed over with them.
class AnimatingImage : public engine::Component {
public:
    using Callback = std::function<void()>;

    float fadeTime = 0.35f;  // seconds per clip, real time (a switch may run while time stands)

    void FadeIn(Callback callback);
    void FadeOut(Callback callback);
    // Called at the end of each clip; each runs its stored callback once and clears it.
    void OnFadeInComplete();
    void OnFadeOutComplete();

protected:
    void OnDestroy() override;

private:
    void SetTrigger(const std::string& trigger);
    void PlayFade(float alpha, void (AnimatingImage::*onEnd)());

    Callback FadeOutComplete;
    Callback FadeInComplete;
    tween::TweenGroup tweens_;
};
