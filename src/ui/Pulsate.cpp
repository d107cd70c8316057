#include "ui/Pulsate.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void Pulsate::OnEnable() {
    if (pulseOnStart) {
        StartAnim();
    }
}

void Pulsate::OnDisable() { StopAnim(); }

void Pulsate::StartAnim() {
    if (isAnimating) {
        return;
    }
    if (!DefaultRecorded()) {
        defaultScale = GetRectTransform().LocalScale();
    }
    tweens_.Add(tween::Tweens::Scale(GetGameObject(), defaultScale * pulseMultiplier, animDuration)
                    .SetLoops(-1, tween::LoopType::kYoyo));
    isAnimating = true;
}

void Pulsate::StopAnim() {
    if (!isAnimating) {
        return;
    }
    tween::Tweens::Kill(&GetGameObject());
    if (DefaultRecorded()) {
        GetRectTransform().SetLocalScale(defaultScale);
    }
    isAnimating = false;
}
