#include "platform/engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {

float Axis(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }

Vector2 WithAxis(Vector2 v, bool vertical, float value) { return vertical ? Vector2{v.x, value} : Vector2{value, v.y}; }

void SetAnchorsIfDifferent(RectTransform& t, Vector2 min, Vector2 max) {
    if (t.AnchorMin() != min || t.AnchorMax() != max) {
        t.SetAnchors(min, max);
    }
}

}  // namespace

float Slider::ClampValue(float value) const {
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = ClampValue(value);
    if (value == value_) {
        UpdateVisuals();
        return;
    }
    value_ = value;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Raise(value_);
    }
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range == 0.0f ? 0.0f : (value_ - minValue_) / range;
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(minValue_, maxValue_, std::clamp(fraction, 0.0f, 1.0f))); }

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(GameObject* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = Vertical();
    const float n = NormalizedValue();
    const float at = Reversed() ? 1.0f - n : n;
    if (GameObject* fill = fillRect_.Get()) {
        RectTransform& t = fill->Transform();
        const float from = Reversed() ? at : 0.0f;
        const float to = Reversed() ? 1.0f : at;
        SetAnchorsIfDifferent(t, WithAxis(t.AnchorMin(), vertical, from), WithAxis(t.AnchorMax(), vertical, to));
    }
    if (GameObject* handle = handleRect_.Get()) {
        RectTransform& t = handle->Transform();
        SetAnchorsIfDifferent(t, WithAxis(t.AnchorMin(), vertical, at), WithAxis(t.AnchorMax(), vertical, at));
    }
}

float Slider::FractionAt(Vector2 screen) const {
    const GameObject* handle = handleRect_.Get();
    const RectTransform& area = handle && handle->Parent() ? handle->Parent()->Transform() : GetRectTransform();
    const Rect r = area.LocalRect();
    const bool vertical = Vertical();
    const float length = vertical ? r.height : r.width;
    if (length <= 0.0f) {
        return NormalizedValue();
    }
    const float local = Axis(area.WorldToLocal(screen), vertical) + grabOffset_;
    const float fraction = std::clamp((local - (vertical ? r.y : r.x)) / length, 0.0f, 1.0f);
    return Reversed() ? 1.0f - fraction : fraction;
}

bool Slider::AcceptsPointer() const { return interactable_ && EventSystem::GroupsAllowInteraction(GetGameObject()); }

void Slider::PointerPressed(Vector2 screen) {
    grabOffset_ = 0.0f;
    // Taken by the handle: keep the handle where it is under the pointer.
    if (const GameObject* handle = handleRect_.Get(); handle && handle->Transform().ContainsWorldPoint(screen)) {
        const RectTransform& area = handle->Parent() ? handle->Parent()->Transform() : GetRectTransform();
        const bool vertical = Vertical();
        grabOffset_ = Axis(area.WorldToLocal(handle->Transform().Position()), vertical) - Axis(area.WorldToLocal(screen), vertical);
        return;
    }
    SetNormalizedValue(FractionAt(screen));
}

void Slider::Dragged(Vector2 screen) {
    if (!AcceptsPointer()) {
        return;
    }
    SetNormalizedValue(FractionAt(screen));
}

}  // namespace engine
