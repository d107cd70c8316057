#include "ui/DailyRewardButton.h"

#include "data/DailyRewardController.h"
#include "data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "services/RemoteConfigManager.h"
#include "ui/PopupManager.h"

void DailyRewardButton::OnEnable() {
    if (DataManager::GetTotalLaunches() <= RemoteConfigManager::ShowDailyRewardAfterLaunches()) {
        GetGameObject().SetActive(false);
        return;
    }
    CheckAnim();
    if (DailyRewardController* controller = DailyRewardController::Instance()) {
        claimed_ = controller->OnClaimedReward.Subscribe([this] { StopShake(); });
    }
}

void DailyRewardButton::OnDisable() { claimed_.Reset(); }

void DailyRewardButton::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckAnim();
    }
}

void DailyRewardButton::OnApplicationFocus(bool focused) {
    if (focused) {
        CheckAnim();
    }
}

void DailyRewardButton::CheckAnim() {
    StopShake();
    DailyRewardController* controller = DailyRewardController::Instance();
    if (controller && controller->IsRewardReady()) {
        if (ShakeAnim* shake = shakeAnim.Get()) {
            shake->StartAnim();
        }
    }
}

void DailyRewardButton::StopShake() {
    if (ShakeAnim* shake = shakeAnim.Get()) {
        shake->StopAnim();
    }
}

void DailyRewardButton::OnButtonPressed() {
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->ShowPopup("WelcomeBackPopup", nullptr);
    }
}
