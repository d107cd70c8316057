#include "ui/EarnCoinsPopup.h"

#include "data/DataManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigManager.h"

void EarnCoinsPopup::GiveReward() { DataManager::UpdateCoins(RemoteConfigManager::RewardedVideoCoins(), true); }

int EarnCoinsPopup::GetCount() { return RemoteConfigManager::RewardedVideoCoins(); }

void EarnCoinsPopup::LogResourcesClaimedEvent() { AnalyticsManager::LogWatchedCoinsRewardedVideo(); }
