#include "services/ShareButton.h"

#include "data/DataManager.h"
#include "data/DynamicDatabaseManager.h"
#include "data/LevelManager.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/os/ShareSheet.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigManager.h"

using l10n::LocalizationManager;

void ShareButton::ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    if (placeholder.empty()) {
        return;
    }
    // Left to right, never looking into the value just put in.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

std::string ShareButton::GetDefaultText() const {
    std::string text = LocalizationManager::GetTermTranslation(sharingMessageKey);
    const LevelManager* levels = LevelManager::Instance();
    const int32_t level = levels ? levels->CurrentLevel() : 0;
    const std::string language = LocalizationManager::CurrentLanguageCode();
    ReplaceAll(text, "{url}", RemoteConfigManager::SharingURL());
    ReplaceAll(text, "{played}", std::to_string(DataManager::GetGamesPlayed()));
    ReplaceAll(text, "{winPercantage}", std::to_string(DataManager::GetWinPercantage()));
    ReplaceAll(text, "{currentStreak}", std::to_string(DataManager::GetCurrentStreak()));
    ReplaceAll(text, "{bestStreak}", std::to_string(DataManager::GetBestStreak()));
    ReplaceAll(text, "{appName}", LocalizationManager::GetTermTranslation(GetAppNameKey()));
    ReplaceAll(text, "{levelNumber}", std::to_string(level));
    ReplaceAll(text, "{guesses}", std::to_string(DynamicDatabaseManager::GetGuessesToCompleteLevel(level, language)));
    ReplaceAll(text, "{totalGuesses}", std::to_string(DataManager::maxGuesses));
    return text;
}

void ShareButton::OnButtonPressed() {
    if (ShareSheet::Share(LocalizationManager::GetTermTranslation(GetAppNameKey()), GetDefaultText())) {
        AnalyticsManager::LogShared();
    }
}
