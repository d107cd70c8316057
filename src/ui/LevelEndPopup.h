#pragma once
#include "platform/engine/Object.h"
#include "ui/Popup.h"

// The popups that close a level: shown over the board with their own coin counter, and left for
// the map with the continue button.
class LevelEndPopup : public Popup {
public:
    engine::Ref<engine::GameObject> coinsMeter;  // carries a FadeInCanvasGroup and a FadeOutCanvasGroup
    bool canInteract = true;

    // Bound to the continue button: the first press goes back to the map; later ones do nothing.
    void OnContinuePressed();

protected:
    void OnShowStart() override;
    void OnHideStart() override;
    void OnDestroy() override;
};
