// "SceneSwitchingCanvas": a full-screen dark cover that fades in, hides a scene load and fades out.

#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WindowBleed.h"
#include "services/AnimatingImage.h"
#include "services/SceneSwitchingCanvas.h"

namespace {

constexpr engine::Color kCover{0.1176f, 0.1294f, 0.2510f, 1.0f};  // #1E2140, the palette's shadow

void Stretch(engine::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

void BuildSceneSwitchingCanvas(engine::GameObject& root) {
    Stretch(root.Transform());
    auto* canvas = root.AddComponent<SceneSwitchingCanvas>();
    engine::GameObject* cover = engine::GameObject::Create("Background", &root);
    Stretch(cover->Transform());
    auto* image = cover->AddComponent<engine::Image>();
    image->SetSprite("dim");
    image->SetColor(kCover.WithAlpha(0.0f));
    image->SetRaycastTarget(false);
    cover->AddComponent<engine::WindowBleed>();
    canvas->backgroundImage = cover->AddComponent<AnimatingImage>();
}

const bool kRegistered = engine::ContentRegistry::Add(
    [] { engine::Resources::Register("SceneSwitchingCanvas", BuildSceneSwitchingCanvas); });

}  // namespace
