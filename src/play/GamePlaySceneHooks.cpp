// The board's links to the interactive tutorial and to the hint button. Both are built apart
// from the board; until their classes are part of the build, the board plays without a
// tutorial and without hints (as a scene that has neither would).
#include "play/GamePlayScene.h"

#if __has_include("play/TutorialManager.h")
#include "play/TutorialManager.h"
#define QUILLET_BOARD_HAS_TUTORIAL 1
#endif
#if __has_include("play/HintButton.h")
#include "play/HintButton.h"
#define QUILLET_BOARD_HAS_HINTS 1
#endif

#ifdef QUILLET_BOARD_HAS_TUTORIAL
bool GamePlayScene::IsTutorialActive() const {
    return tutorialManager && tutorialManager->IsTutorialActive();
}

void GamePlayScene::ShowGreenCharacterTutorial() {
    if (tutorialManager) {
        tutorialManager->ShowGreenCharacterTutorial();
    }
}

void GamePlayScene::StartTutorialCheck(bool isLevelInProgress) {
    if (tutorialManager) {
        tutorialManager->CheckForTutorial(isLevelInProgress);
    }
}

void GamePlayScene::UpdateTutorial(LetterState state) {
    if (tutorialManager) {
        tutorialManager->UpdateTutorial(state);
    }
}
#else
bool GamePlayScene::IsTutorialActive() const { return false; }
void GamePlayScene::ShowGreenCharacterTutorial() {}
void GamePlayScene::StartTutorialCheck(bool) {}
void GamePlayScene::UpdateTutorial(LetterState) {}
#endif

#ifdef QUILLET_BOARD_HAS_HINTS
void GamePlayScene::SubscribeHintButton() {
    if (hintButton) {
        hintSubscription_ = hintButton->OnHintPressed.Subscribe([this] { OnHintPressed(); });
    }
}

void GamePlayScene::OnHintPressed() {
    StartCoroutine(ShowHint());
}
#else
void GamePlayScene::SubscribeHintButton() {}
void GamePlayScene::OnHintPressed() {}
#endif

void GamePlayScene::UnsubscribeHintButton() {
    hintSubscription_.Reset();
}
