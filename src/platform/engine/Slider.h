#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value; the handle sits at the value (both by their
// anchors inside their parents). Presses and drags are measured along the handle's parent (the
// slide area), else along the slider's own rectangle.
class Slider : public Component, public PointerTarget {
public:
    enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value as a fraction from the minimum (0) to the maximum (1).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    GameObject* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(GameObject* fill);
    GameObject* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(GameObject* handle);

    // Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    bool AcceptsPointer() const override;
    void PointerPressed(Vector2 screen) override;
    bool TakesDrags() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void Dragged(Vector2 screen) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    float FractionAt(Vector2 screen) const;  // along the slide area, 0..1 in the slider's direction
    void UpdateVisuals();
    bool Vertical() const { return direction_ == Direction::kBottomToTop || direction_ == Direction::kTopToBottom; }
    bool Reversed() const { return direction_ == Direction::kRightToLeft || direction_ == Direction::kTopToBottom; }

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Direction direction_ = Direction::kLeftToRight;
    Ref<GameObject> fillRect_;
    Ref<GameObject> handleRect_;
    float grabOffset_ = 0.0f;  // where on the handle it was taken, so that it does not jump
};

}  // namespace engine
