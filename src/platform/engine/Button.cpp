#include "platform/engine/Button.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RectTransform::MarkChanged();
}

bool Button::IsInteractableInHierarchy() const {
    if (!interactable_ || !IsActiveAndEnabled()) {
        return false;
    }
    for (const GameObject* g = &GetGameObject(); g; g = g->Parent()) {
        if (const auto* group = g->GetComponent<CanvasGroup>(); group && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

void Button::Click() {
    if (!IsInteractableInHierarchy()) {
        return;
    }
    onClick.Raise();
}

void Button::PointerDown() {
    pressed_ = true;
    onPointerDown.Raise();
}

void Button::PointerUp() {
    pressed_ = false;
    onPointerUp.Raise();
}

}  // namespace engine
