#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// A short notice near the bottom of the screen that fades away by itself (real time), drawn
// above the game. One at a time: a new notice replaces the one on screen.
class ShareToast : public engine::Component {
public:
    static constexpr float kShownSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.4f;

    static ShareToast* Show(const std::string& message);
    static ShareToast* Current() { return current_.Get(); }

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::CanvasGroup> group;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static engine::GameObject* Build(const std::string& message);
    static inline engine::Ref<ShareToast> current_;
    float age_ = 0.0f;
};
