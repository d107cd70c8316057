#include "ui/FeedbackPopup.h"

#include "platform/l10n/LocalizationManager.h"
#include "ui/PopupManager.h"

void FeedbackPopup::Start() {
    Popup::Start();
    if (FeedbackEmailButton* button = feedbackEmailButton.Get()) {
        engine::Ref<FeedbackPopup> self(this);
        button->Init([self] {
            if (FeedbackPopup* popup = self.Get()) {
                popup->OnFeedbackHandedOver();
            }
        });
    }
}

void FeedbackPopup::OnFeedbackHandedOver() {
    OnClosePressed();
    // The mail goes out in the background; the player hears that it is on its way.
    if (PopupManager* manager = PopupManager::Instance()) {
        manager->ShowMessagePopup(l10n::LocalizationManager::GetTermTranslation("ThankYou_Title"),
                                  l10n::LocalizationManager::GetTermTranslation("FeedbackSent_Message"), nullptr);
    }
}
