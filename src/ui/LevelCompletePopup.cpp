#include "ui/LevelCompletePopup.h"

#include <string>

#include "data/LevelManager.h"
#include "platform/l10n/LocalizationManager.h"
#include "services/RemoteConfigManager.h"

void LevelCompletePopup::Start() {
    LevelEndPopup::Start();
    if (engine::Text* reward = rewardCoinsText.Get()) {
        reward->SetText("+" + std::to_string(RemoteConfigManager::LevelCompleteCoins()));
    }
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        return;
    }
    const int32_t guesses = levels->GetNumberOfGuessesToCompleteLevel(
        levels->CurrentLevel(), l10n::LocalizationManager::CurrentLanguageCode());
    if (engine::Text* bonus = bonusCoinsText.Get()) {
        bonus->SetText("+" + std::to_string(levels->GetBonusCoins(guesses)));
    }
}
