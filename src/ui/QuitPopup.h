#pragma once
#include <functional>

#include "ui/Popup.h"

// Asks before leaving: the confirm button runs the quit action, any other close does nothing else.
class QuitPopup : public Popup {
public:
    std::function<void()> QuitAction;

    void Init(std::function<void()> quitAction) { QuitAction = std::move(quitAction); }
    // Bound to the confirm button.
    void OnQuitPressed();

protected:
    void OnDestroy() override;
};
