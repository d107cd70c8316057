#include "ui/DimWhenDisabled.h"

#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"

void DimWhenDisabled::LateUpdate() {
    auto* button = GetComponent<engine::Button>();
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!button || !group) {
        return;
    }
    const int interactable = button->Interactable() ? 1 : 0;
    if (interactable == shown_) {
        return;
    }
    shown_ = interactable;
    group->SetAlpha(interactable ? 1.0f : kDisabledAlpha);
}
