#pragma once
#include "ui/EarnResourcesPopup.h"

// Offers the remote "rewarded_video_hints" hints for a rewarded video.
class EarnHintsPopup : public EarnResourcesPopup {
protected:
    void GiveReward() override;
    int GetCount() override;
    void LogResourcesClaimedEvent() override;
};
