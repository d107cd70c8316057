#include "ui/RateStar.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/tween/Tweens.h"

using tween::Tweens;

void RateStar::Start() {
    ZRButton::Start();
    if (auto* image = GetComponent<engine::Image>()) {
        defaultStar = image->Sprite();
    }
}

void RateStar::Init(int starIndex, float duration, std::function<void(int)> pressCallback) {
    index = starIndex;
    animDuration = duration;
    PressCallback = std::move(pressCallback);
    defaultScale = GetRectTransform().LocalScale();
}

void RateStar::Animate(std::function<void()> CompletionCallback) {
    engine::GameObject& star = GetGameObject();
    Tweens::Scale(star, defaultScale * 1.1f, animDuration)
        .SetEase(tween::Ease::kLinear)
        .OnComplete([this, CompletionCallback = std::move(CompletionCallback)] {
            if (CompletionCallback) {
                CompletionCallback();
            }
            Tweens::Scale(GetGameObject(), defaultScale, animDuration).SetEase(tween::Ease::kLinear);
        });
}

void RateStar::Highlight(bool shouldHighlight, float highlightDelay) {
    engine::GameObject& star = GetGameObject();
    Tweens::Kill(&star);
    CancelInvoke();
    GetRectTransform().SetLocalScale(defaultScale);
    if (!shouldHighlight) {
        SetSprite(defaultStar);
        return;
    }
    Invoke(
        [this] {
            SetSprite(filledStar);
            auto bump = Tweens::Sequence();
            bump.Append(Tweens::Scale(GetGameObject(), defaultScale * 1.1f, 0.1f).SetEase(tween::Ease::kLinear));
            bump.Append(Tweens::Scale(GetGameObject(), defaultScale, 0.1f).SetEase(tween::Ease::kLinear));
        },
        highlightDelay);
}

void RateStar::OnButtonPressed() {
    if (PressCallback) {
        PressCallback(index);
    }
}

void RateStar::OnDestroy() {
    PressCallback = nullptr;
    CancelInvoke();
    ZRButton::OnDestroy();
}

void RateStar::SetSprite(const std::string& sprite) {
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
    }
}
