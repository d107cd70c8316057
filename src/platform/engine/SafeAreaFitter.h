#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Marks a screen's main panel: the safe-area fitter keeps it inside the display's safe area.
class SafeAreaPanel : public Component {};

// Fits every SafeAreaPanel of the loaded scenes into Screen::SafeArea(), again whenever the safe
// area changes (rotation, a notch appearing in a resized window).
class SafeAreaFitter : public Component {
protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    Rect applied_{-1, -1, -1, -1};
};

}  // namespace engine
