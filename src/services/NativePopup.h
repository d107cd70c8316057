#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

// Native system dialogs with one or two buttons, through ZRAlertView. Each callback runs once,
// when its button is tapped. The component only anchors the shared state: a persistent object
// "NativePopup" created on first use.
class NativePopup : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr int32_t singleButtonPopupIndex = 21212;
    static constexpr int32_t twoButtonsPopupIndex = 11122;

    // A one-button dialog showing `message`; `title` is not shown (the platform's list dialog
    // has room for one text only).
    static void ShowInformativePopup(const std::string& title, const std::string& message,
                                     const std::string& buttonTitle, Callback callback);
    static void ShowTwoButtonsPopup(const std::string& title, const std::string& message,
                                    const std::string& positiveButtonTitle, const std::string& negativeButtonTitle,
                                    Callback onPositive, Callback onNegative);

    static NativePopup* SharedInstance() { return sharedInstance_.Get(); }

protected:
    void OnDestroy() override;

private:
    static NativePopup* EnsureInstance();
    static void OnAlertViewReturned(int32_t tag, int32_t clickedIndex);
    static void Take(Callback& stored);
    static void ClearCallbacks();

    static inline engine::Ref<NativePopup> sharedInstance_;
    static inline Callback SingleButtonCallback;
    static inline Callback PositiveButtonCallback;
    static inline Callback NegativeButtonCallback;
    static inline Callback NeutralCallback;  // cleared with the others; no dialog reports it

    engine::Subscription alertReturned_;
};
