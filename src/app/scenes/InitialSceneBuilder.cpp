// "InitialScene", the splash screen and first scene of the game: the logo on the violet
// background from the very first frame, with the waiting dots under it until the services are
// ready. It also brings the managers that live for the whole run.

#include <string>
#include <vector>

#include "app/templates/PopupTemplateKit.h"
#include "data/DailyRewardController.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"
#include "services/AdjustController.h"
#include "services/AdsManager.h"
#include "services/CheatUnlocker.h"
#include "ui/InitialScene.h"
#include "services/NotificationsController.h"
#include "ui/RatePopupController.h"
#include "services/SceneSwitcher.h"

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kLogoY = 160.0f;       // the logo's resting place, above the middle
constexpr float kDotsY = -520.0f;
constexpr float kDotSize = 36.0f;
constexpr float kDotGap = 64.0f;
constexpr int kDotCount = 3;
constexpr engine::Color kCover{0.1176f, 0.1294f, 0.2510f, 1.0f};  // #1E2140

GameObject* Place(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchoredPosition(position);
    g->Transform().SetSizeDelta(size);
    return g;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    g->Transform().SetOffsetMin({0.0f, 0.0f});
    g->Transform().SetOffsetMax({0.0f, 0.0f});
    return g;
}

engine::Image* AddImage(GameObject& g, const std::string& sprite) {
    auto* image = g.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// "Loading…" without its dots: the swelling dots stand in for them.
std::string LoadingCaption() {
    std::string caption = PopupTemplateKit::Term("Loading_Title");
    for (const std::string ellipsis : {"\u2026", "..."}) {
        if (caption.size() >= ellipsis.size() && caption.compare(caption.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
            caption.erase(caption.size() - ellipsis.size());
        }
    }
    return caption;
}

// Managers that live for the whole run start with the first scene, so that each hears the
// configuration arrive. Every one of them keeps only its first instance.
void AddManagers() {
    GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("AdjustController")->AddComponent<AdjustController>();
    auto persistent = [](auto* manager) { manager->dontDestroyOnLoad = true; };
    persistent(GameObject::Create("DataManager")->AddComponent<DataManager>());
    persistent(GameObject::Create("LevelManager")->AddComponent<LevelManager>());
    persistent(GameObject::Create("DailyRewardController")->AddComponent<DailyRewardController>());
    persistent(GameObject::Create("NotificationsController")->AddComponent<NotificationsController>());
    persistent(GameObject::Create("RatePopupController")->AddComponent<RatePopupController>());
    // The testers' console; it never opens unless the build settings give it a tap sequence and
    // passwords.
    if (GameObject::FindObjectsOfType<CheatUnlocker>(true).empty()) {
        engine::Resources::Instantiate("CheatConsole");
    }
}

void BuildInitialScene(engine::Scene&) {
    AddManagers();
    GameObject* root = Fill("Splash", nullptr);
    auto* screen = root->AddComponent<InitialScene>();

    GameObject* background = Fill("Background", root);
    AddImage(*background, "splash_background");
    background->AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kEdgeStretched;
    screen->fallingAnimAndroid = Place("FallingAnimAndroid", root, {0.0f, kLogoY}, {900.0f, 320.0f});
    screen->fallingAnimHuawei = Place("FallingAnimHuawei", root, {0.0f, kLogoY}, {900.0f, 320.0f});
    // The brand shows from the first frame: the logo already rests where it would fall to, and
    // the cover is lifted, so the player never sees a plain screen before the splash.
    GameObject* falling = Place("FallingAnimIOS", root, {0.0f, kLogoY}, {900.0f, 320.0f});
    screen->fallingAnimIOS = falling;
    screen->logoImage = AddImage(*Fill("Logo", falling), "logo");

    engine::Image* black = AddImage(*Fill("Black", root), "dim");
    black->SetColor(kCover.WithAlpha(0.0f));
    black->SetRaycastTarget(true);
    black->GetGameObject().AddComponent<engine::WindowBleed>();
    screen->blackImage = black;

    GameObject* label = Place("Loading", root, {0.0f, kDotsY + 90.0f}, {900.0f, 80.0f});
    engine::Text* caption = PopupTemplateKit::AddText(*label, "Text", LoadingCaption(), 52, engine::Color::White());
    caption->SetWrap(false);
    screen->loadingLabel = label;
    for (int i = 0; i < kDotCount; ++i) {
        const float x = (static_cast<float>(i) - (kDotCount - 1) * 0.5f) * kDotGap;
        GameObject* dot = Place("Dot_" + std::to_string(i + 1), root, {x, kDotsY}, {kDotSize, kDotSize});
        AddImage(*dot, "splash_dot");
        screen->dots.emplace_back(dot);
    }
}

const bool kRegistered = engine::ContentRegistry::Add(
    [] { engine::SceneManager::Register(SceneSwitcher::initialScene, BuildInitialScene); });

}  // namespace
