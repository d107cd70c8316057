#include "ui/TwoButtonMessagePopup.h"

#include <utility>

#include "platform/l10n/LocalizationManager.h"

void TwoButtonMessagePopup::Init(const std::string& title, const std::string& message,
                                 std::function<void(bool)> callback) {
    Init(title, message, l10n::LocalizationManager::GetTermTranslation("Yes_Title"),
         l10n::LocalizationManager::GetTermTranslation("No_Title"), std::move(callback));
}

void TwoButtonMessagePopup::Init(const std::string& title, const std::string& message, const std::string& yesTitle,
                                 const std::string& noTitle, std::function<void(bool)> callback) {
    if (engine::Text* yes = yesButtonText.Get()) {
        yes->SetText(yesTitle);
    }
    if (engine::Text* no = noButtonText.Get()) {
        no->SetText(noTitle);
    }
    MessagePopup::Init(title, message);
    OnCompletionCallback = std::move(callback);
}

void TwoButtonMessagePopup::Answer(bool yes) {
    if (IsRemoving()) {
        return;
    }
    auto callback = std::exchange(OnCompletionCallback, {});
    if (callback) {
        callback(yes);
    }
    OnClosePressed();
}

void TwoButtonMessagePopup::OnDestroy() {
    OnCompletionCallback = nullptr;
    MessagePopup::OnDestroy();
}
