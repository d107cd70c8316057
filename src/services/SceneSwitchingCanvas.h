#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "services/AnimatingImage.h"

// An overlay that covers the screen, loads a scene behind the cover and uncovers the screen
// again; it survives the load and goes once the cover is off.
class SceneSwitchingCanvas : public engine::Component {
public:
    static constexpr float kStepDelay = 0.25f;  // between "loaded" and activation, and before the fade-out

    engine::Ref<AnimatingImage> backgroundImage;  // set in the template
    std::function<void()> DestroyCallback;

    // Covers the screen, then loads `sceneName`; `destroyCallback` runs once when the overlay goes.
    void Fade(const std::string& sceneName, std::function<void()> destroyCallback);
    // Only the background load of `sceneName`, activated once the screen is covered.
    void LoadSceneMethod(const std::string& sceneName);

    bool IsFadeInComplete() const { return isFadeInComplete; }
    bool IsSceneLoaded() const { return isSceneLoaded; }

protected:
    void OnDestroy() override;

private:
    void OnFadedIn(const std::string& sceneName);
    engine::Routine LoadSceneRoutine(std::string sceneName);
    void LoadedCheck();
    void FadeOutStep();

    std::shared_ptr<engine::AsyncOperation> sceneLoadingOpertation;
    bool isFadeInComplete = false;
    bool isSceneLoaded = false;
    bool activationAllowed_ = false;  // the check passes once, however often it is asked
};
