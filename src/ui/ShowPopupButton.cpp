#include "ui/ShowPopupButton.h"

#include "ui/PopupManager.h"

void ShowPopupButton::OnButtonPressed() {
    if (!canTap) {
        return;
    }
    canTap = false;
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->ShowPopup(popupName, nullptr);
    }
    Invoke([this] { canTap = true; }, kTapCooldown);
}
