#include "play/ScaleAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ScaleAnim::SetDefaultProperties() {
    if (!HasDefaultScale()) {
        defaultScale = MyRect().LocalScale();
    }
}

void ScaleAnim::PlayAnim() {
    if (isAnimating_) {
        return;
    }
    StopAnim();
    SetDefaultProperties();
    pulse_ = tween::Tweens::Scale(GetGameObject(), defaultScale * kPulseScale, animDuration)
                 .SetLoops(-1, tween::LoopType::kYoyo);
    isAnimating_ = true;
}

void ScaleAnim::StopAnim() {
    if (!isAnimating_) {
        return;
    }
    pulse_.Kill();
    MyRect().SetLocalScale(defaultScale);
    isAnimating_ = false;
}

void ScaleAnim::OnDestroy() {
    pulse_.Kill();
    isAnimating_ = false;
}
