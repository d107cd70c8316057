#include "services/NativePopup.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "services/ZRAlertView.h"

NativePopup* NativePopup::EnsureInstance() {
    if (NativePopup* alive = sharedInstance_.Get()) {
        return alive;
    }
    engine::GameObject* object = engine::GameObject::Create("NativePopup");
    engine::GameObject::DontDestroyOnLoad(object);
    NativePopup* created = object->AddComponent<NativePopup>();
    created->alertReturned_ = ZRAlertView::AlertViewReturned().Subscribe(
        [](int32_t tag, int32_t clickedIndex) { OnAlertViewReturned(tag, clickedIndex); });
    sharedInstance_ = created;
    return created;
}

void NativePopup::ShowInformativePopup(const std::string& /*title*/, const std::string& message,
                                       const std::string& buttonTitle, Callback callback) {
    EnsureInstance();
    SingleButtonCallback = std::move(callback);
    ZRAlertView::Instance()->ShowAlertView(message, {buttonTitle}, singleButtonPopupIndex);
}

void NativePopup::ShowTwoButtonsPopup(const std::string& title, const std::string& message,
                                      const std::string& positiveButtonTitle, const std::string& negativeButtonTitle,
                                      Callback onPositive, Callback onNegative) {
    EnsureInstance();
    PositiveButtonCallback = std::move(onPositive);
    NegativeButtonCallback = std::move(onNegative);
    ZRAlertView::Instance()->ShowAlertView(title, message, negativeButtonTitle, positiveButtonTitle,
                                           twoButtonsPopupIndex);
}

void NativePopup::Take(Callback& stored) {
    Callback callback = std::exchange(stored, {});  // cleared first: the callback may open another
    if (callback) {
        callback();
    }
}

void NativePopup::OnAlertViewReturned(int32_t tag, int32_t clickedIndex) {
    if (tag == twoButtonsPopupIndex && clickedIndex == ZRAlertView::kPositiveButton) {
        Take(PositiveButtonCallback);
    } else if (tag == twoButtonsPopupIndex && clickedIndex == ZRAlertView::kNegativeButton) {
        Take(NegativeButtonCallback);
    } else if (tag == singleButtonPopupIndex && clickedIndex == 0) {
        Take(SingleButtonCallback);
    }
}

void NativePopup::ClearCallbacks() {
    SingleButtonCallback = {};
    PositiveButtonCallback = {};
    NegativeButtonCallback = {};
    NeutralCallback = {};
}

void NativePopup::OnDestroy() {
    alertReturned_.Reset();
    if (sharedInstance_.Get() == this) {
        ClearCallbacks();
        sharedInstance_ = nullptr;
    }
}
