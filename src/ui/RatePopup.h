#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "ui/Popup.h"

class RateStar;
namespace engine {
class Button;
}

// Asks how many stars the player gives the game. The answer reaches the caller when the popup
// has hidden: submitted with 4 or more stars, with 1 to 3, or closed without submitting.
class RatePopup : public Popup {
public:
    enum class RateResponseType { kDismissed = 0, k4StarsOrHigher = 1, k3StarsOrLower = 2 };
    static constexpr float kStarAnimDuration = 0.3f;

    std::vector<engine::Ref<RateStar>> stars;  // lowest rating first
    engine::Ref<engine::Button> submitButton;
    std::function<void(RateResponseType)> CompletionCallback;
    int starsPressed = -1;
    bool hasPressedConfirm = false;

    void Init(std::function<void(RateResponseType)> completionCallback);
    void OnSubmitPressed();
    void OnPressedStar(int index);

protected:
    void Start() override;
    void OnHideComplete() override;
    void OnDestroy() override;

private:
    void AnimateStar(size_t i);

    bool waveStopped_ = false;  // a star was chosen
};
