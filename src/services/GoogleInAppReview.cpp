#include "services/GoogleInAppReview.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/os/BuildSettings.h"

void GoogleInAppReview::Initialize() {
    engine::GameObject* object = engine::GameObject::Create("GoogleInAppReview");
    engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<GoogleInAppReview>();
}

void GoogleInAppReview::Start() { StartCoroutine(RunFlow()); }

engine::Routine GoogleInAppReview::RunFlow() {
    // Requesting a review flow: this platform's store offers none, which is an error of the
    // request, so the store page opens instead.
    co_await engine::NextFrame{};
    engine::Log::Info("In-app review is not available on this platform; opening the store page");
    FallBack();
}

void GoogleInAppReview::FallBack() {
    const std::string& url = BuildSettings::Current().storeUrl;
    if (url.empty()) {
        engine::Log::Warning("No store page address is set (\"store_url\" in the settings)");
    } else {
        engine::Application::OpenURL(url);
    }
    engine::GameObject::Destroy(&GetGameObject());
}
