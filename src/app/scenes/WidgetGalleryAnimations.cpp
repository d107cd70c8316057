// The tween animation components in the widget gallery: a page where each one runs on its own
// object, with buttons for the ones that are played and stopped. Opened from the round button at
// the left of the gallery's header.

#include <string>

#include "app/WidgetGallery.h"
#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupTemplateKit.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "ui/FadeInCanvasGroup.h"
#include "ui/FadeTextByCharacter.h"
#include "ui/MoveRectYAnim.h"
#include "ui/Pulsate.h"
#include "ui/ShakeAnim.h"
#include "ui/ShineImage.h"
#include "ui/ShowHideRectTransformMoveAnim.h"
#include "ui/ShowHideScaleAnim.h"
#include "ui/SlideRectTransform.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Kit = PopupTemplateKit;

GameObject* Place(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchoredPosition(offset);
    g->Transform().SetSizeDelta(size);
    return g;
}

GameObject* Sprite(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 offset,
                   Vector2 size) {
    GameObject* g = Place(name, parent, offset, size);
    g->AddComponent<engine::Image>()->SetSprite(sprite);
    return g;
}

void Caption(GameObject* parent, const std::string& text, Vector2 offset) {
    GameObject* holder = Place("Caption", parent, offset, {300, 60});
    Kit::AddText(*holder, "Text", text, 34, Kit::kInkSoft, false);
}

// Runs `action` on the component of type T on `target` when `button` is clicked.
template <typename T, typename F>
void OnClick(engine::Button& button, GameObject* target, F action) {
    engine::Ref<GameObject> ref(target);
    ButtonBinding::Bind(button, [ref, action] {
        if (GameObject* g = ref.Get()) {
            if (T* component = g->GetComponent<T>()) {
                action(*component);
            }
        }
    });
}

// Top row: the components that run by themselves.
void BuildSelfRunning(GameObject* page) {
    GameObject* star = Sprite("Pulsate", page, "star_filled", {-340, 480}, {160, 160});
    star->AddComponent<Pulsate>();
    Caption(page, "Pulsate", {-340, 360});

    GameObject* gift = Sprite("Shake", page, "gift", {0, 480}, {160, 160});
    gift->AddComponent<ShakeAnim>();
    Caption(page, "ShakeAnim", {0, 360});

    GameObject* coin = Sprite("Bob", page, "coin", {340, 480}, {140, 140});
    auto* bob = coin->AddComponent<MoveRectYAnim>();
    bob->moveMagnitude = 40.0f;
    bob->loops = 2;
    bob->loopType = tween::LoopType::kYoyo;
    bob->repeatInterval = 2;
    bob->animTime = 0.4f;
    bob->startingEase = tween::Ease::kLinear;
    bob->autoShowOnStart = true;
    Caption(page, "MoveRectYAnim", {340, 360});

    GameObject* shine = Sprite("Shine", page, "button_primary", {0, 200}, {600, 140});
    shine->GetComponent<engine::Image>()->SetType(engine::Image::Type::kSliced);
    auto* sweep = shine->AddComponent<ShineImage>();
    sweep->playAtLaunch = true;
    sweep->repeatInterval = 3.0f;
    Kit::AddText(*shine, "Text", "ShineImage", 52, engine::Color::White());
}

// Lower rows: each played and stopped by a button beside it.
void BuildPlayed(GameObject* page) {
    GameObject* tile = Sprite("ScaleTile", page, "tile_green", {-300, -60}, {160, 160});
    tile->AddComponent<ShowHideScaleAnim>();
    engine::Button* scale = Kit::AddButton(*page, "ScaleButton", Kit::ButtonStyle::kSecondary, "Show / hide", {420, 130});
    scale->GetGameObject().Transform().SetAnchoredPosition({180, -60});
    OnClick<ShowHideScaleAnim>(*scale, tile, [](ShowHideScaleAnim& anim) {
        if (anim.CurrentAnimState() == TweenAnim::AnimState::kShowing) {
            anim.Stop(nullptr);
        } else {
            anim.Play(nullptr);
        }
    });

    GameObject* words = Place("Reveal", page, {-120, -260}, {600, 100});
    auto* text = Kit::AddText(*words, "Text", "", 60, Kit::kInk);
    text->GetGameObject().AddComponent<FadeTextByCharacter>()->SetText("Letter by letter");
    engine::Button* reveal = Kit::AddButton(*page, "RevealButton", Kit::ButtonStyle::kSecondary, "Reveal", {300, 130});
    reveal->GetGameObject().Transform().SetAnchoredPosition({340, -260});
    OnClick<FadeTextByCharacter>(*reveal, &text->GetGameObject(), [](FadeTextByCharacter& fade) {
        fade.SetText("Letter by letter");
        fade.RevealText();
    });

    GameObject* panel = Sprite("FadePanel", page, "banner", {-120, -460}, {560, 130});
    panel->GetComponent<engine::Image>()->SetType(engine::Image::Type::kSliced);
    panel->AddComponent<engine::CanvasGroup>();
    panel->AddComponent<FadeInCanvasGroup>();
    Kit::AddText(*panel, "Text", "FadeInCanvasGroup", 44, engine::Color::White());
    engine::Button* fade = Kit::AddButton(*page, "FadeButton", Kit::ButtonStyle::kSecondary, "Fade", {300, 130});
    fade->GetGameObject().Transform().SetAnchoredPosition({340, -460});
    OnClick<FadeInCanvasGroup>(*fade, panel, [](FadeInCanvasGroup& anim) {
        auto* group = anim.GetComponent<engine::CanvasGroup>();
        if (group && group->Alpha() > 0.5f) {
            anim.Stop(nullptr);
        } else {
            anim.Play(nullptr);
        }
    });

    GameObject* marker = Sprite("Slide", page, "marker", {-300, -700}, {110, 150});
    marker->AddComponent<SlideRectTransform>();
    engine::Button* slide = Kit::AddButton(*page, "SlideButton", Kit::ButtonStyle::kSecondary, "Slide", {300, 130});
    slide->GetGameObject().Transform().SetAnchoredPosition({340, -700});
    engine::Ref<GameObject> markerRef(marker);
    ButtonBinding::Bind(*slide, [markerRef] {
        GameObject* m = markerRef.Get();
        if (!m) {
            return;
        }
        auto* mover = m->GetComponent<SlideRectTransform>();
        const float up = m->Transform().AnchoredPosition().y < -650.0f ? 120.0f : -120.0f;
        mover->SlideVertically(0.4f, up, nullptr);
    });

    GameObject* banner = Sprite("MoveBanner", page, "counter_pill", {-20, -860}, {420, 100});
    banner->GetComponent<engine::Image>()->SetType(engine::Image::Type::kSliced);
    banner->Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    banner->Transform().SetAnchoredPosition({-120, 110});
    auto* move = banner->AddComponent<ShowHideRectTransformMoveAnim>();
    move->showDirection = ShowHideRectTransformMoveAnim::MoveDirection::kToTop;
    move->hideDirection = ShowHideRectTransformMoveAnim::MoveDirection::kToBottom;
    Kit::AddText(*banner, "Text", "Slides away", 40, Kit::kInk);
    engine::Button* away = Kit::AddButton(*page, "MoveButton", Kit::ButtonStyle::kSecondary, "Move", {300, 130});
    away->GetGameObject().Transform().SetAnchoredPosition({340, -860});
    OnClick<ShowHideRectTransformMoveAnim>(*away, banner, [](ShowHideRectTransformMoveAnim& anim) {
        if (anim.CurrentAnimState() == TweenAnim::AnimState::kHiding) {
            anim.Play(nullptr);
        } else {
            anim.Stop(nullptr);
        }
    });
}

void BuildAnimationsPage(GameObject& root) {
    GameObject* galleryHeader = root.Find("Header");
    GameObject& holder = galleryHeader ? *galleryHeader : root;
    engine::Button* open = Kit::AddIconButton(holder, "AnimationsButton", "play", 120.0f);
    open->GetGameObject().Transform().SetAnchors({0, 1}, {0, 1});
    open->GetGameObject().Transform().SetAnchoredPosition({90, -84});

    GameObject* page = GameObject::Create("Animations", &root);
    page->Transform().SetAnchors({0, 0}, {1, 1});
    page->Transform().SetSizeDelta({0, 0});
    page->AddComponent<engine::Image>()->SetSprite("dim");
    page->GetComponent<engine::Image>()->SetColor({0.953f, 0.957f, 0.980f, 1.0f});
    GameObject* title = Place("Title", page, {0, 840}, {900, 120});
    Kit::AddText(*title, "Text", "Animations", 70, Kit::kBrand);
    engine::Button* close = Kit::AddIconButton(*page, "CloseButton", "close", 112.0f);
    close->GetGameObject().Transform().SetAnchors({1, 1}, {1, 1});
    close->GetGameObject().Transform().SetAnchoredPosition({-90, -84});
    BuildSelfRunning(page);
    BuildPlayed(page);
    page->SetActive(false);

    engine::Ref<GameObject> pageRef(page);
    ButtonBinding::Bind(*open, [pageRef] {
        if (GameObject* p = pageRef.Get()) {
            p->SetActive(true);
        }
    });
    ButtonBinding::Bind(*close, [pageRef] {
        if (GameObject* p = pageRef.Get()) {
            p->SetActive(false);
        }
    });
}

const bool kRegistered =
    engine::ContentRegistry::Add([] { app::WidgetGallery::AddExtension("Animations", BuildAnimationsPage); });

}  // namespace
