#include "ui/MoveRectYAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void MoveRectYAnim::Play(CompletionCallback callback) {
    if (repeatInterval > 0) {
        StopInstant();
        const auto interval = static_cast<float>(repeatInterval);
        repeat_ = InvokeAmbient([this] { Bob(); }, interval, interval);
    }
    Bob();
    Finish(callback);
}

void MoveRectYAnim::Stop(CompletionCallback callback) {
    StopInstant();
    Finish(callback);
}

void MoveRectYAnim::StopInstant() {
    if (repeat_ != 0) {
        CancelInvoke(repeat_);
        repeat_ = 0;
    }
}

void MoveRectYAnim::Bob() {
    if (defaultPos == -1.0f) {
        defaultPos = MyRectTransform().AnchoredPosition().y;
    }
    // A bob still running (a repeat shorter than the bob) ends first, so bobs never fight.
    tweens.KillAll(true);
    tweens.Add(tween::Tweens::AnchorPosY(GetGameObject(), defaultPos + moveMagnitude, animTime)
                   .SetEase(startingEase)
                   .SetLoops(loops, loopType));
}
