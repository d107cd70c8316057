#include "ui/ShowHideScaleAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ShowHideScaleAnim::Play(CompletionCallback callback) {
    if (currentAnimState == AnimState::kShowing) {
        Finish(callback);
        return;
    }
    currentAnimState = AnimState::kShowing;
    if (startingScale != -1.0f) {
        MyTransform().SetLocalScale({startingScale, startingScale, startingScale});
    }
    ScaleTo(targetScale, startingAnimDelay, startingEase, std::move(callback));
}

void ShowHideScaleAnim::Stop(CompletionCallback callback) {
    if (currentAnimState == AnimState::kHiding) {
        Finish(callback);
        return;
    }
    currentAnimState = AnimState::kHiding;
    ScaleTo(0.0f, endingAnimDelay, endingEase, std::move(callback));
}

void ShowHideScaleAnim::StopInstant() {
    tweens.KillAll();
    currentAnimState = AnimState::kHiding;
    MyTransform().SetLocalScale(engine::Vector3::Zero());
}

void ShowHideScaleAnim::ScaleTo(float scale, float delay, tween::Ease ease, CompletionCallback callback) {
    Replace(tween::Tweens::Scale(GetGameObject(), scale, animTime)
                .SetEase(ease)
                .SetDelay(delay)
                .OnComplete([callback = std::move(callback)] { Finish(callback); }));
}
