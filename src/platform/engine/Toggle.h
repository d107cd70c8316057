#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Object.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch that flips when tapped. Its graphic (a check mark) is drawn only while on. In a
// group, turning one on turns the others off.
class Toggle : public Component, public PointerTarget {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    // Raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    bool AcceptsPointer() const override;
    void PointerClicked(Vector2 screen) override;

protected:
    void OnEnable() override { UpdateGraphic(); }

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    bool interactable_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
