#pragma once
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/tween/TweenGroup.h"
#include "ui/ZRMenu.h"

namespace engine {
class GameObject;
}

// The splash screen: a wave of swelling dots while the services start (one second after the
// screen first shows), then the cover lifts, the logo falls into place and fades in (where the
// scene has not already put it there), and the map is loaded.
class InitialScene : public ZRMenu {
public:
    static constexpr float kServicesDelay = 1.0f;    // before the services start
    static constexpr float kDotScale = 1.4f;
    static constexpr float kDotTime = 0.5f;
    static constexpr float kBlackFadeTime = 1.5f;
    static constexpr float kLogoFadeTime = 1.5f;
    static constexpr float kLogoFadeDelay = 0.5f;
    static constexpr float kFallTime = 0.5f;
    static constexpr float kBeforeFall = 0.5f;
    static constexpr float kAfterFall = 3.0f;

    // Set in the scene.
    engine::Ref<engine::Image> blackImage;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::GameObject> fallingAnimIOS;      // slides into place
    engine::Ref<engine::GameObject> fallingAnimAndroid;  // marks where it ends
    engine::Ref<engine::GameObject> fallingAnimHuawei;   // not animated
    std::vector<engine::Ref<engine::GameObject>> dots;
    engine::Ref<engine::GameObject> loadingLabel;  // the caption the dots belong to; goes with them

    void OnInitialized() override;

    bool IsLogoAnimationRunning() const { return logoStarted_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayDotsAnim(size_t index);
    void StopDots();
    engine::Routine LogoAnimation();

    std::vector<engine::Vector3> dotScales_;  // each dot's own size, taken when the screen starts
    tween::TweenGroup dotTweens_;
    tween::TweenGroup logoTweens_;
    bool logoStarted_ = false;
};
