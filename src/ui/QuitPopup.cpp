#include "ui/QuitPopup.h"

#include <utility>

void QuitPopup::OnQuitPressed() {
    if (IsRemoving()) {
        return;
    }
    // Taken first: a second press while the popup hides must not quit twice.
    auto action = std::exchange(QuitAction, {});
    if (action) {
        action();
    }
    OnClosePressed();
}

void QuitPopup::OnDestroy() {
    QuitAction = nullptr;
    Popup::OnDestroy();
}
