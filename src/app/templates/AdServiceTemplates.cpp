#include "app/templates/PopupTemplateKit.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdService.h"
#include "platform/ads/MediationDebugger.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"

// The desktop ad service's own screens: the full-screen ad, the mediation debugger and the
// banner. They are the service's, not the game's, so they cover everything, popups included.
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kNight{0.0784f, 0.0863f, 0.1647f, 1.0f};       // #14162A
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kSoftWhite{1.0f, 1.0f, 1.0f, 0.75f};

void FillParent(engine::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

// Distance of the safe area's top from the screen's top.
float TopInset() {
    const engine::Rect safe = engine::Screen::SafeArea();
    return engine::Screen::kReferenceHeight - (safe.y + safe.height);
}

engine::Image* AddImage(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 size,
                        Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* AddLabel(GameObject& parent, const std::string& name, const std::string& text, int size, Color color,
                       Vector2 box, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    object->Transform().SetSizeDelta(box);
    object->Transform().SetAnchoredPosition(position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFont(PopupTemplateKit::Font(true));
    label->SetFontSize(size);
    label->SetBestFit(true, size / 2, size);
    label->SetAlignment(engine::TextAnchor::kMiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A dark full-screen cover that takes every tap, so nothing of the game underneath reacts.
void BuildCover(GameObject& root) {
    FillParent(root.Transform());
    auto* cover = root.AddComponent<engine::Image>();
    cover->SetSprite("dim");
    cover->SetColor(kNight);
    cover->SetRaycastTarget(true);
    root.AddComponent<engine::WindowBleed>();
}

engine::Button* AddCloseButton(GameObject& root) {
    engine::Button* close = PopupTemplateKit::AddIconButton(root, "CloseButton", "close", 120.0f);
    engine::RectTransform& rect = close->GetGameObject().Transform();
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({-96.0f, -96.0f - TopInset()});
    return close;
}

void BuildAdOverlay(GameObject& root) {
    BuildCover(root);
    auto* overlay = root.AddComponent<AdOverlay>();

    engine::Text* header = AddLabel(root, "Title", PopupTemplateKit::Term("Ad_Title"), 48, kSoftWhite, {600.0f, 90.0f}, {});
    engine::RectTransform& headerRect = header->GetGameObject().Transform();
    headerRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    headerRect.SetPivot({0.0f, 0.5f});
    headerRect.SetAnchoredPosition({56.0f, -96.0f - TopInset()});
    header->SetAlignment(engine::TextAnchor::kMiddleLeft);

    // The "video": the game's own house ad, its logo over a panel, with the clapper icon.
    GameObject* video = GameObject::Create("Video", &root);
    video->Transform().SetSizeDelta({960.0f, 960.0f});
    video->Transform().SetAnchoredPosition({0.0f, 120.0f});
    auto* frame = video->AddComponent<engine::Image>();
    frame->SetSprite("splash_background");
    frame->SetPreserveAspect(false);
    frame->SetRaycastTarget(false);
    AddImage(*video, "Logo", "logo", {810.0f, 288.0f}, {0.0f, 120.0f});
    AddImage(*video, "Icon", "video", {192.0f, 192.0f}, {0.0f, -200.0f});

    engine::Image* track = AddImage(root, "Progress", "slider_track", {840.0f, 40.0f}, {0.0f, -470.0f});
    track->SetType(engine::Image::Type::kSliced);
    track->SetColor(kTrack);
    engine::Image* fill = AddImage(track->GetGameObject(), "Fill", "slider_fill", {840.0f, 40.0f}, {});
    fill->SetType(engine::Image::Type::kFilled);
    fill->SetFillMethod(engine::Image::FillMethod::kHorizontal);
    fill->SetFillAmount(0.0f);
    fill->SetColor(Color::White());  // the slider fill's own violet
    overlay->progressFill = fill;

    overlay->countdownText = AddLabel(root, "Countdown", "", 60, Color::White(), {900.0f, 100.0f}, {0.0f, -580.0f});
    overlay->closeButton = AddCloseButton(root);
}

void BuildMediationDebugger(GameObject& root) {
    BuildCover(root);
    auto* debugger = root.AddComponent<MediationDebugger>();
    engine::Text* title = AddLabel(root, "Title", "Mediation Debugger", 60, Color::White(), {760.0f, 110.0f}, {});
    engine::RectTransform& titleRect = title->GetGameObject().Transform();
    titleRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    titleRect.SetPivot({0.0f, 0.5f});
    titleRect.SetAnchoredPosition({56.0f, -96.0f - TopInset()});
    title->SetAlignment(engine::TextAnchor::kMiddleLeft);

    GameObject* panel = GameObject::Create("Panel", &root);
    panel->Transform().SetSizeDelta({960.0f, 900.0f});
    panel->Transform().SetAnchoredPosition({0.0f, 160.0f});
    auto* background = panel->AddComponent<engine::Image>();
    background->SetSprite("panel");
    background->SetType(engine::Image::Type::kSliced);
    background->SetRaycastTarget(false);

    GameObject* report = GameObject::Create("Report", panel);
    FillParent(report->Transform());
    report->Transform().SetOffsetMin({64.0f, 96.0f});
    report->Transform().SetOffsetMax({-64.0f, -64.0f});
    auto* text = report->AddComponent<engine::Text>();
    text->SetFont(PopupTemplateKit::Font(false));
    text->SetFontSize(44);
    text->SetBestFit(true, 24, 44);
    text->SetWrap(true);
    text->SetAlignment(engine::TextAnchor::kUpperLeft);
    text->SetColor(PopupTemplateKit::kInk);
    text->SetRaycastTarget(false);
    debugger->reportText = text;
    debugger->closeButton = AddCloseButton(root);
}

// A strip the width of the screen; the service places it at the top or the bottom.
void BuildBanner(GameObject& root) {
    root.Transform().SetSizeDelta({0.0f, 150.0f});
    auto* strip = root.AddComponent<engine::Image>();
    strip->SetSprite("dim");
    strip->SetColor(kNight);
    strip->SetRaycastTarget(true);
    AddImage(root, "Logo", "logo", {330.0f, 117.0f}, {0.0f, 0.0f});
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register(AdService::kOverlayTemplate, BuildAdOverlay);
    engine::Resources::Register(AdService::kDebuggerTemplate, BuildMediationDebugger);
    engine::Resources::Register(AdService::kBannerTemplate, BuildBanner);
});

}  // namespace
