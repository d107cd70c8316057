#include "services/SceneSwitchingCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {
constexpr float kHeldProgress = 0.9f;
}  // namespace

void SceneSwitchingCanvas::Fade(const std::string& sceneName, std::function<void()> destroyCallback) {
    DestroyCallback = std::move(destroyCallback);
    // The overlay must outlive the scene it is switching away from.
    engine::GameObject::DontDestroyOnLoad(&GetGameObject());
    AnimatingImage* cover = backgroundImage.Get();
    if (!cover) {
        engine::Log::Error("SceneSwitchingCanvas has no background image; switching without a cover");
        OnFadedIn(sceneName);
        return;
    }
    engine::Ref<SceneSwitchingCanvas> self(this);
    cover->FadeIn([self, sceneName] {
        if (SceneSwitchingCanvas* alive = self.Get()) {
            alive->OnFadedIn(sceneName);
        }
    });
}

void SceneSwitchingCanvas::LoadSceneMethod(const std::string& sceneName) {
    engine::GameObject::DontDestroyOnLoad(&GetGameObject());
    StartCoroutine(LoadSceneRoutine(sceneName));
}

void SceneSwitchingCanvas::OnFadedIn(const std::string& sceneName) {
    StartCoroutine(LoadSceneRoutine(sceneName));
    isFadeInComplete = true;
    LoadedCheck();
}

engine::Routine SceneSwitchingCanvas::LoadSceneRoutine(std::string sceneName) {
    sceneLoadingOpertation = engine::SceneManager::LoadSceneAsync(sceneName);
    sceneLoadingOpertation->allowSceneActivation = false;
    const std::shared_ptr<engine::AsyncOperation> operation = sceneLoadingOpertation;
    while (!operation->IsDone()) {
        if (operation->Progress() >= kHeldProgress && !isSceneLoaded) {
            isSceneLoaded = true;
            Invoke([this] { LoadedCheck(); }, kStepDelay);
        }
        co_await engine::NextFrame{};
    }
}

void SceneSwitchingCanvas::LoadedCheck() {
    if (!isSceneLoaded || !isFadeInComplete || activationAllowed_ || !sceneLoadingOpertation) {
        return;
    }
    activationAllowed_ = true;
    sceneLoadingOpertation->allowSceneActivation = true;
    Invoke([this] { FadeOutStep(); }, kStepDelay);
}

void SceneSwitchingCanvas::FadeOutStep() {
    AnimatingImage* cover = backgroundImage.Get();
    engine::Ref<engine::GameObject> overlay(&GetGameObject());
    auto destroy = [overlay] {
        if (engine::GameObject* alive = overlay.Get()) {
            engine::GameObject::Destroy(alive);
        }
    };
    if (!cover) {
        destroy();
        return;
    }
    cover->FadeOut(destroy);
}

void SceneSwitchingCanvas::OnDestroy() {
    std::function<void()> callback = std::move(DestroyCallback);
    DestroyCallback = nullptr;
    if (callback) {
        callback();
    }
}
