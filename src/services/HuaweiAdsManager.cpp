#include "services/HuaweiAdsManager.h"

void HuaweiAdsManager::Initialize(Callbacks callbacks, bool adsRemoved, bool useTestIds) {
    sharedInstance_ = this;
    callbacks_ = std::move(callbacks);
    adsRemoved_ = adsRemoved;
    useTestIds_ = useTestIds;
}

bool HuaweiAdsManager::ShowInterstitial(Callback /*DismissCallback*/) { return false; }

bool HuaweiAdsManager::IsRewardedVideoAvailable() const { return false; }

bool HuaweiAdsManager::ShowRewardedVideo(Callback /*RewardCallback*/) { return false; }

void HuaweiAdsManager::OnDestroy() {
    if (sharedInstance_.Get() == this) {
        sharedInstance_ = nullptr;
    }
}
