#include "ui/SlideRectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void SlideRectTransform::SlideVertically(float duration, float yPosDiff, std::function<void()> CompletionCallback) {
    const float y = GetRectTransform().AnchoredPosition().y;
    tweens_.Add(tween::Tweens::AnchorPosY(GetGameObject(), y + yPosDiff, duration)
                    .OnComplete([callback = std::move(CompletionCallback)] {
                        if (callback) {
                            callback();
                        }
                    }));
}
