#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// The base of on/off settings: the engine toggle on the same object starts in the stored state,
// and a change plays the button sound, is stored through SetValue and dims the object's image
// while off.
class ZRToggle : public engine::Component {
public:
    static constexpr float kOnAlpha = 1.0f;
    static constexpr float kOffAlpha = 0.3f;

    virtual bool GetCurrentValue() = 0;
    virtual void SetValue(bool isSelected) = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggled(bool isOn);
    void ApplyColor(bool isOn);

    engine::Subscription valueListener_;
};
