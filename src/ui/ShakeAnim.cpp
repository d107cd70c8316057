#include "ui/ShakeAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ShakeAnim::RecordDefault() {
    if (defaultScale == engine::Vector3{-1.0f, -1.0f, -1.0f}) {
        defaultScale = GetRectTransform().LocalScale();
    }
}

void ShakeAnim::StartAnim() {
    if (isShaking) {
        return;
    }
    isShaking = true;
    CancelInvoke();
    tween::Tweens::Kill(&GetGameObject());
    RecordDefault();
    Shake();
    InvokeAmbient([this] { Shake(); }, kRepeatInterval, kRepeatInterval);
}

void ShakeAnim::StopAnim() {
    CancelInvoke();
    tween::Tweens::Kill(&GetGameObject());
    RecordDefault();
    GetRectTransform().SetLocalScale(defaultScale);
    GetRectTransform().SetLocalRotation(0.0f);
    isShaking = false;
}

void ShakeAnim::OnDisable() { CancelInvoke(); }

void ShakeAnim::Shake() {
    using tween::Tweens;
    engine::GameObject& self = GetGameObject();
    const float t = kStepTime;
    tweens_.Add(Tweens::Scale(self, defaultScale * 1.1f, 2 * t).SetLoops(2, tween::LoopType::kYoyo));
    tweens_.Add(Tweens::Sequence()
                    .Append(Tweens::Rotate(self, 10.0f, t))
                    .Append(Tweens::Rotate(self, -10.0f, 2 * t))
                    .Append(Tweens::Rotate(self, 0.0f, t)));
}
