#include "play/GamePlayButton.h"

#include "play/GamePlayScene.h"

void GamePlayButton::OnButtonPressed() {
    GamePlayScene* controller = scene.Get();
    if (!controller) {
        return;
    }
    switch (action) {
        case Action::kMenu: controller->OnMenuPressed(); break;
        case Action::kReviewBack: controller->OnReviewBackPressed(); break;
    }
}
