#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// Clicks when a press and its release both land on it while it is interactable. The input system
// calls Press/Release/Click; game code listens to onClick.
class Button : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable here and in every canvas group above.
    bool IsInteractableInHierarchy() const;

    // Runs the click as a tap would.
    void Click();

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void PointerDown();
    void PointerUp();
    bool IsPressed() const { return pressed_; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
