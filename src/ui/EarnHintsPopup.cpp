#include "ui/EarnHintsPopup.h"

#include "data/DataManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigManager.h"

void EarnHintsPopup::GiveReward() { DataManager::UpdateHints(RemoteConfigManager::RewardedVideoHints(), true); }

int EarnHintsPopup::GetCount() { return RemoteConfigManager::RewardedVideoHints(); }

void EarnHintsPopup::LogResourcesClaimedEvent() { AnalyticsManager::LogWatchedHintsRewardedVideo(); }
