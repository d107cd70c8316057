#include "ui/PopupMoveTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr engine::Vector3 kNotRecorded{-1.0f, -1.0f, -1.0f};
}

void PopupMoveTransform::Show(float animTime, float startDelay, tween::Ease showEase, bool isTimeScaleIndependent,
                              CompletionCallback callback) {
    if (targetScale == kNotRecorded) {
        targetScale = GetRectTransform().LocalScale();
    }
    scaleTween_.Kill();
    GetRectTransform().SetLocalScale(engine::Vector3::Zero());
    Run(targetScale, animTime, startDelay, showEase, isTimeScaleIndependent, std::move(callback));
}

void PopupMoveTransform::Hide(float animTime, float endDelay, tween::Ease hideEase, bool isTimeScaleIndependent,
                              CompletionCallback callback) {
    Run(engine::Vector3::Zero(), animTime, endDelay, hideEase, isTimeScaleIndependent, std::move(callback));
}

void PopupMoveTransform::Run(engine::Vector3 end, float animTime, float delay, tween::Ease ease,
                             bool isTimeScaleIndependent, CompletionCallback callback) {
    // A new move replaces the one running, so a show and a hide never fight over the scale.
    scaleTween_.Kill();
    scaleTween_ = tween::Tweens::Scale(GetGameObject(), end, animTime)
                      .SetEase(ease)
                      .SetDelay(delay)
                      .SetUpdate(isTimeScaleIndependent ? tween::UpdateMode::kUnscaled : tween::UpdateMode::kScaled)
                      .OnComplete(std::move(callback));
}
