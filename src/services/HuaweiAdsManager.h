#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// The ad manager for builds without the store's services. Such builds have no ad service on
// this platform: it keeps the game's callbacks and reports that nothing can be shown. Nothing
// creates it in this configuration.
class HuaweiAdsManager : public engine::Component {
public:
    using Callback = std::function<void()>;
    using LoadedCallback = std::function<void(bool)>;

    struct Callbacks {
        Callback OnInterstitialShown;
        Callback OnInterstitialDismissed;
        Callback OnRewardedVideoShown;
        Callback OnRewardedVideoDismissed;
        Callback OnInterstitialAboutToShow;
        LoadedCallback OnRewardedVideoLoaded;
    };

    static HuaweiAdsManager* SharedInstance() { return sharedInstance_.Get(); }

    void Initialize(Callbacks callbacks, bool adsRemoved, bool useTestIds);
    bool ShowInterstitial(Callback DismissCallback);
    bool IsRewardedVideoAvailable() const;
    bool ShowRewardedVideo(Callback RewardCallback);
    void ShowBannerAd() {}
    void HideBannerAd() {}

    const Callbacks& GetCallbacks() const { return callbacks_; }
    bool AdsRemoved() const { return adsRemoved_; }

protected:
    void OnDestroy() override;

private:
    static inline engine::Ref<HuaweiAdsManager> sharedInstance_;
    Callbacks callbacks_;
    bool adsRemoved_ = false;
    bool useTestIds_ = false;
};
