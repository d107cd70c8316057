#include "services/AnimatingImage.h"

#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

void AnimatingImage::FadeIn(Callback callback) {
    FadeInComplete = std::move(callback);
    SetTrigger("FadeIn");
}

void AnimatingImage::FadeOut(Callback callback) {
    FadeOutComplete = std::move(callback);
    SetTrigger("FadeOut");
}

void AnimatingImage::SetTrigger(const std::string& trigger) {
    if (trigger == "FadeIn") {
        PlayFade(1.0f, &AnimatingImage::OnFadeInComplete);
    } else if (trigger == "FadeOut") {
        PlayFade(0.0f, &AnimatingImage::OnFadeOutComplete);
    }
}

void AnimatingImage::PlayFade(float alpha, void (AnimatingImage::*onEnd)()) {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("AnimatingImage on " + Name() + " has no image to fade");
        (this->*onEnd)();
        return;
    }
    // The cover takes taps while it is up, so nothing below reacts mid-switch.
    image->SetRaycastTarget(alpha > 0.0f);
    tweens_.KillAll();
    engine::Ref<AnimatingImage> self(this);
    tweens_.Add(tween::Tweens::Fade(*image, alpha, fadeTime)
                    .SetUpdate(tween::UpdateMode::kUnscaled)
                    .OnComplete([self, onEnd] {
                        if (AnimatingImage* alive = self.Get()) {
                            (alive->*onEnd)();
                        }
                    }));
}

void AnimatingImage::OnFadeInComplete() {
    Callback callback = std::move(FadeInComplete);
    FadeInComplete = nullptr;
    if (callback) {
        callback();
    }
}

void AnimatingImage::OnFadeOutComplete() {
    Callback callback = std::move(FadeOutComplete);
    FadeOutComplete = nullptr;
    if (callback) {
        callback();
    }
}

void AnimatingImage::OnDestroy() {
    FadeInComplete = nullptr;
    FadeOutComplete = nullptr;
    tweens_.KillAll();
}
