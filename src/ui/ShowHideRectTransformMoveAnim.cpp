#include "ui/ShowHideRectTransformMoveAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ShowHideRectTransformMoveAnim::RecordDefault() {
    if (defaultPos_ == engine::Vector2{-1.0f, -1.0f}) {
        defaultPos_ = MyRectTransform().AnchoredPosition();
    }
}

float ShowHideRectTransformMoveAnim::HiddenCoordinate(float shown) const {
    return movementMagnitude == -1.0f ? shown * -2.0f : shown + movementMagnitude;
}

float ShowHideRectTransformMoveAnim::Coordinate(bool vertical) const {
    const engine::Vector2 p = MyRectTransform().AnchoredPosition();
    return vertical ? p.y : p.x;
}

void ShowHideRectTransformMoveAnim::SetCoordinate(bool vertical, float value) {
    engine::Vector2 p = MyRectTransform().AnchoredPosition();
    (vertical ? p.y : p.x) = value;
    MyRectTransform().SetAnchoredPosition(p);
}

void ShowHideRectTransformMoveAnim::Play(CompletionCallback callback) {
    if (currentAnimState == AnimState::kShowing) {
        Finish(callback);
        return;
    }
    currentAnimState = AnimState::kShowing;
    RecordDefault();
    const bool vertical = Vertical(showDirection);
    float shown = vertical ? defaultPos_.y : defaultPos_.x;
    if (shown == -1.0f) {
        shown = Coordinate(vertical);
    }
    SetCoordinate(vertical, HiddenCoordinate(shown));
    auto move = vertical ? tween::Tweens::AnchorPosY(GetGameObject(), shown, animTime)
                         : tween::Tweens::AnchorPosX(GetGameObject(), shown, animTime);
    Replace(move.SetEase(startingEase).SetDelay(startingAnimDelay).OnComplete(
        [callback = std::move(callback)] { Finish(callback); }));
}

void ShowHideRectTransformMoveAnim::Stop(CompletionCallback callback) {
    if (currentAnimState == AnimState::kHiding) {
        Finish(callback);
        return;
    }
    currentAnimState = AnimState::kHiding;
    RecordDefault();
    const bool vertical = Vertical(hideDirection);
    const float hidden = HiddenCoordinate(vertical ? defaultPos_.y : defaultPos_.x);
    auto move = vertical ? tween::Tweens::AnchorPosY(GetGameObject(), hidden, animTime)
                         : tween::Tweens::AnchorPosX(GetGameObject(), hidden, animTime);
    Replace(move.SetEase(endingEase).SetDelay(endingAnimDelay).OnComplete(
        [callback = std::move(callback)] { Finish(callback); }));
}

void ShowHideRectTransformMoveAnim::StopInstant() {
    tweens.KillAll();
    currentAnimState = AnimState::kHiding;
    RecordDefault();
    const bool vertical = Vertical(hideDirection);
    SetCoordinate(vertical, HiddenCoordinate(vertical ? defaultPos_.y : defaultPos_.x));
}
