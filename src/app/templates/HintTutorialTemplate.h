#pragma once
#include "platform/engine/GameObject.h"

class GamePlayScene;

// The hint button's behaviour and the interactive tutorial of the gameplay screen: the hint
// button (count, idle pulse, more hints), the tutorial's overlay (a pointing hand and the caption
// that spells a suggested word, in front of the board and keyboard, behind popups) and the
// tutorial manager with the shipped tutorials (assets/tutorial/tutorials.json).
namespace hint_tutorial_template {

inline constexpr const char* kOverlayName = "TutorialOverlay";
inline constexpr const char* kManagerName = "TutorialManager";
inline constexpr const char* kHandSprite = "tutorial_hand";

// Adds both to a gameplay scene being built: `hintButton` is the scene's hint button object (a
// Button with a "Badge/Count" text), `canvas` the scene's canvas (its "Popups" child stays in
// front). Wires the controller's hintButton and tutorialManager.
void Attach(GamePlayScene& controller, engine::GameObject& hintButton, engine::GameObject& canvas);

}  // namespace hint_tutorial_template
