#pragma once
#include "ui/EarnResourcesPopup.h"

// Offers the remote "rewarded_video_coins" coins for a rewarded video.
class EarnCoinsPopup : public EarnResourcesPopup {
protected:
    void GiveReward() override;
    int GetCount() override;
    void LogResourcesClaimedEvent() override;
};
