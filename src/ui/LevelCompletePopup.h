#pragma once
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/LevelEndPopup.h"

// Opened when a level is won: shows the coins the level paid and the bonus for the guesses left
// over. The coins themselves were granted by the gameplay screen.
class LevelCompletePopup : public LevelEndPopup {
public:
    engine::Ref<engine::Text> rewardCoinsText;
    engine::Ref<engine::Text> bonusCoinsText;

protected:
    void Start() override;
};
