#pragma once
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/Popup.h"

// Offers coins or hints for watching a rewarded video. The reward is paid once, when the video
// closes; a video that cannot be shown pays nothing and leaves the popup open and usable.
class EarnResourcesPopup : public Popup {
public:
    engine::Ref<engine::Text> countText;

    // Bound to the watch-video button.
    void OnGetPressed();
    // True from a video's start until it has closed or failed to show.
    bool IsWaitingForVideo() const { return isWaitingForVideo_; }

protected:
    virtual void GiveReward() = 0;
    virtual int GetCount() = 0;
    virtual void LogResourcesClaimedEvent() = 0;

    void Start() override;
    // While a video is on screen the popup stays: closing it then would lose the reward.
    void OnBackPressed() override;
    void OnDestroy() override;

private:
    void OnRewardedVideoClosed();
    void ShowVideoNotAvailable();

    bool isWaitingForVideo_ = false;
    bool hasGivenReward_ = false;
    engine::Subscription videoDismissed_;
};
