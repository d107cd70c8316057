#pragma once
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/MessagePopup.h"

// A question with a yes and a no button. The answer reaches the callback once; closing the
// popup any other way answers nothing.
class TwoButtonMessagePopup : public MessagePopup {
public:
    engine::Ref<engine::Text> yesButtonText;
    engine::Ref<engine::Text> noButtonText;
    std::function<void(bool)> OnCompletionCallback;

    // The buttons read the localised "Yes_Title" and "No_Title".
    void Init(const std::string& title, const std::string& message, std::function<void(bool)> callback);
    void Init(const std::string& title, const std::string& message, const std::string& yesTitle,
              const std::string& noTitle, std::function<void(bool)> callback);
    void OnYesPressed() { Answer(true); }
    void OnNoPressed() { Answer(false); }

protected:
    void OnDestroy() override;

private:
    void Answer(bool yes);
};
