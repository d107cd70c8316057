#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

// The bridge to the platform's native alert dialog. Each dialog carries a tag; when the player
// taps a button, AlertViewReturned(tag, clickedIndex) is raised: a list-style dialog reports the
// button's position, a two-button dialog the platform codes kPositiveButton or kNegativeButton.
class ZRAlertView : public engine::Component {
public:
    static constexpr int32_t kPositiveButton = -1;
    static constexpr int32_t kNegativeButton = -2;
    static constexpr int32_t kNeutralButton = -3;  // also: closed without a button

    // The shared instance: a persistent object "ZRAlertView", created on first use.
    static ZRAlertView* Instance();
    static engine::Event<int32_t, int32_t>& AlertViewReturned();

    // A dialog whose text is `title`, with one button per entry of `buttonTitles`.
    void ShowAlertView(const std::string& title, const std::vector<std::string>& buttonTitles, int32_t tag);
    // A dialog with a title, a message, and a negative and a positive button.
    void ShowAlertView(const std::string& title, const std::string& message, const std::string& negativeButtonTitle,
                       const std::string& positiveButtonTitle, int32_t tag);

protected:
    void OnDestroy() override;

private:
    static inline engine::Ref<ZRAlertView> sharedInstance_;
};
