#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The full-screen view of one ad of the desktop ad service: a countdown to the end of the video
// (for a rewarded video, to the reward) and a close button the player may use at any time. It
// tells the service when the video has run to its end and when the player closed it. Counts real
// time, so a paused game does not hold the ad open.
class AdOverlay : public engine::Component {
public:
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Image> progressFill;  // filled image: the part of the video seen
    engine::Ref<engine::Button> closeButton;

    void Begin(std::string unitId, bool rewarded, float seconds);
    float Remaining() const { return remaining_; }
    bool Finished() const { return finished_; }
    // What the close button does.
    void Close();

protected:
    void Update() override;

private:
    void ShowProgress();

    std::string unitId_;
    bool rewarded_ = false;
    float seconds_ = 0.0f;
    float remaining_ = 0.0f;
    bool running_ = false;
    bool finished_ = false;
    engine::Subscription closeClicked_;
};
