#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdService.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"

namespace {

std::string Filled(std::string text, const std::string& value) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

}  // namespace

void AdOverlay::Begin(std::string unitId, bool rewarded, float seconds) {
    unitId_ = std::move(unitId);
    rewarded_ = rewarded;
    seconds_ = std::max(0.0f, seconds);
    remaining_ = seconds_;
    running_ = true;
    finished_ = false;
    if (engine::Button* button = closeButton.Get()) {
        closeClicked_ = button->onClick.Subscribe([this] { Close(); });
    }
    ShowProgress();
}

void AdOverlay::Close() {
    if (!running_) {
        return;
    }
    running_ = false;
    closeClicked_.Reset();
    AdService::OverlayClosed(unitId_);
}

void AdOverlay::Update() {
    if (!running_ || finished_) {
        return;
    }
    remaining_ = std::max(0.0f, remaining_ - engine::Time::UnscaledDeltaTime());
    if (remaining_ <= 0.0f) {
        finished_ = true;
        ShowProgress();
        AdService::OverlayFinished(unitId_);
        return;
    }
    ShowProgress();
}

void AdOverlay::ShowProgress() {
    if (engine::Image* fill = progressFill.Get()) {
        fill->SetFillAmount(seconds_ > 0.0f ? 1.0f - remaining_ / seconds_ : 1.0f);
    }
    engine::Text* text = countdownText.Get();
    if (text == nullptr) {
        return;
    }
    if (!rewarded_) {
        text->SetText(finished_ ? "" : std::to_string(static_cast<int>(std::ceil(remaining_))));
        return;
    }
    if (finished_) {
        text->SetText(l10n::LocalizationManager::GetTermTranslation("AdRewardEarned_Text"));
        return;
    }
    const int whole = static_cast<int>(std::ceil(remaining_));
    text->SetText(Filled(l10n::LocalizationManager::GetTermTranslation("AdRewardIn_Text"), std::to_string(whole)));
}
