#include "services/SceneChangeButton.h"

#include "services/SceneSwitcher.h"

void SceneChangeButton::OnButtonPressed() { SceneSwitcher::LoadScene(sceneName, 0.0f); }
