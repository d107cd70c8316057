#include "app/templates/PopupTemplateKit.h"

#include <algorithm>

#include "app/templates/ButtonBinding.h"
#include "core/TextRoles.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/WindowBleed.h"
#include "platform/l10n/LocalizationManager.h"
#include "ui/PopupManager.h"

namespace {

constexpr float kFaceLift = 6.0f;       // button faces sit above their lip: captions follow
constexpr float kOutlineWidth = 4.0f;

void Stretch(engine::RectTransform& rect, engine::Vector2 offsetMin = {}, engine::Vector2 offsetMax = {}) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

engine::Image* AddSprite(engine::GameObject& object, const std::string& sprite, bool sliced) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(sliced ? engine::Image::Type::kSliced : engine::Image::Type::kSimple);
    return image;
}

const char* SpriteOf(PopupTemplateKit::ButtonStyle style) {
    switch (style) {
        case PopupTemplateKit::ButtonStyle::kPrimary: return "button_primary";
        case PopupTemplateKit::ButtonStyle::kSecondary: return "button_secondary";
        case PopupTemplateKit::ButtonStyle::kNeutral: return "button_neutral";
    }
    return "button_primary";
}

void StyleCaption(engine::Text& caption, PopupTemplateKit::ButtonStyle style) {
    if (style == PopupTemplateKit::ButtonStyle::kNeutral) {
        caption.SetColor(PopupTemplateKit::kInk);
        return;
    }
    caption.SetColor(engine::Color::White());
    caption.SetOutlineEnabled(true);
    caption.SetOutlineWidth(kOutlineWidth);
    caption.SetOutlineColor(style == PopupTemplateKit::ButtonStyle::kPrimary ? PopupTemplateKit::kGreenLip
                                                                            : PopupTemplateKit::kBrandDark);
}

engine::GameObject* BuildHeader(engine::GameObject& panel, const PopupTemplateKit::Options& options,
                                PopupTemplateKit::Parts& parts) {
    engine::GameObject* header = engine::GameObject::Create("Header", &panel);
    engine::RectTransform& rect = header->Transform();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({0.0f, PopupTemplateKit::kHeaderHeight});
    AddSprite(*header, "panel_header", true)->SetRaycastTarget(false);

    // Room on both sides for the close button, so a long title never runs under it.
    const float side = options.closeButton ? PopupTemplateKit::kTitleSide : PopupTemplateKit::kMargin;
    engine::GameObject* titleObject = engine::GameObject::Create("Title", header);
    Stretch(titleObject->Transform(), {side, 12.0f + kFaceLift}, {-side, -8.0f});
    engine::Text* title = titleObject->AddComponent<engine::Text>();
    title->SetText(options.titleTerm.empty() ? std::string() : PopupTemplateKit::Term(options.titleTerm));
    title->SetFont(PopupTemplateKit::Font(true));
    title->SetFontSize(PopupTemplateKit::kTitleSize);
    title->SetBestFit(true, text_role::kTitleMin, PopupTemplateKit::kTitleSize);
    title->SetWrap(false);
    title->SetColor(engine::Color::White());
    title->SetOutlineEnabled(true);
    title->SetOutlineWidth(kOutlineWidth);
    title->SetOutlineColor(PopupTemplateKit::kBrandDark);
    title->SetRaycastTarget(false);
    parts.title = title;
    return header;
}

}  // namespace

PopupTemplateKit::Parts PopupTemplateKit::Build(engine::GameObject& root, Popup& popup, const Options& options) {
    Parts parts;
    root.SetActive(false);
    Stretch(root.Transform());
    // The dim background also takes the taps meant for the screen below, and dims the window's
    // edges too.
    AddSprite(root, "dim", false)->SetColor(kPopupDim);
    root.AddComponent<engine::WindowBleed>();

    engine::GameObject* panel = engine::GameObject::Create("Panel", &root);
    engine::RectTransform& rect = panel->Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({options.panelWidth, options.panelHeight});
    AddSprite(*panel, "panel", true);
    parts.panel = panel;
    popup.transformsToAnimate = {engine::Ref<engine::GameObject>(panel)};

    float top = kMargin;
    if (options.header) {
        parts.header = BuildHeader(*panel, options, parts);
        top = kHeaderHeight + 32.0f;
        // Every title at one size: a panel too narrow for its title in this language grows,
        // up to the width of the screen.
        const float titleRoom = 2.0f * (options.closeButton ? kTitleSide : kMargin);
        const float titleHeight = kHeaderHeight - 20.0f - kFaceLift;
        const auto fitsAt = [&](float width) {
            const engine::Text::Fit fit = parts.title->FitIn({width - titleRoom, titleHeight});
            return fit.fits && fit.fontSize >= kTitleSize;
        };
        const auto widthToFit = [&] {
            float width = options.panelWidth;
            while (!parts.title->GetText().empty() && width < kWidestPanel && !fitsAt(width)) {
                width = std::min(kWidestPanel, width + 20.0f);
            }
            return width;
        };
        float width = widthToFit();
        if (!parts.title->GetText().empty() && !fitsAt(width)) {
            parts.title->SetWrap(true);  // a question too long for one line takes two
            width = widthToFit();
        }
        rect.SetSizeDelta({width, options.panelHeight});
    }
    if (options.closeButton) {
        engine::GameObject& holder = parts.header ? *parts.header : *panel;
        parts.closeButton = AddIconButton(holder, "CloseButton", "close", 112.0f);
        engine::RectTransform& close = parts.closeButton->GetGameObject().Transform();
        close.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        close.SetAnchoredPosition({-84.0f, -84.0f});
        ButtonBinding::Bind(*parts.closeButton, popup, &Popup::OnClosePressed);
    }
    float bottom = kMargin;
    if (options.footerHeight > 0.0f) {
        engine::GameObject* footer = engine::GameObject::Create("Footer", panel);
        engine::RectTransform& row = footer->Transform();
        row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        row.SetPivot({0.5f, 0.0f});
        row.SetAnchoredPosition({0.0f, kMargin + 8.0f});  // above the panel's lip
        row.SetSizeDelta({-2.0f * kMargin, options.footerHeight});
        auto* layout = footer->AddComponent<engine::HorizontalLayoutGroup>();
        layout->SetSpacing(32.0f);
        layout->SetChildAlignment(engine::TextAnchor::kMiddleCenter);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        parts.footer = footer;
        bottom = kMargin + 8.0f + options.footerHeight + 24.0f;
    }
    engine::GameObject* body = engine::GameObject::Create("Body", panel);
    Stretch(body->Transform(), {kMargin, bottom}, {-kMargin, -top});
    parts.body = body;
    return parts;
}

engine::Button* PopupTemplateKit::AddButton(engine::GameObject& parent, const std::string& name, ButtonStyle style,
                                            const std::string& caption, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->Transform().SetSizeDelta(size);
    AddSprite(*object, SpriteOf(style), true);
    auto* button = object->AddComponent<engine::Button>();

    engine::GameObject* label = engine::GameObject::Create("Caption", object);
    Stretch(label->Transform(), {28.0f, 18.0f + kFaceLift}, {-28.0f, -10.0f});
    engine::Text* text = label->AddComponent<engine::Text>();
    text->SetText(caption);
    text->SetFont(Font(true));
    text->SetFontSize(54);
    text->SetBestFit(true, 28, 54);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    StyleCaption(*text, style);
    return button;
}

engine::Button* PopupTemplateKit::AddIconButton(engine::GameObject& parent, const std::string& name,
                                                const std::string& icon, float size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->Transform().SetSizeDelta({size, size});
    AddSprite(*object, "button_round_white", false);
    auto* button = object->AddComponent<engine::Button>();

    engine::GameObject* glyph = engine::GameObject::Create("Icon", object);
    glyph->Transform().SetSizeDelta({size * 0.6f, size * 0.6f});
    glyph->Transform().SetAnchoredPosition({0.0f, size * 0.03f});
    engine::Image* image = AddSprite(*glyph, icon, false);
    image->SetColor(kBrand);
    image->SetRaycastTarget(false);
    return button;
}

engine::Text* PopupTemplateKit::AddMessage(engine::GameObject& parent, const std::string& name, const std::string& text,
                                           int fontSize) {
    engine::Text* message = AddText(parent, name, text, fontSize, kInk, false);
    message->SetWrap(true);
    message->SetBestFit(true, fontSize * 3 / 5, fontSize);
    message->SetLineSpacing(1.15f);
    return message;
}

engine::Text* PopupTemplateKit::AddText(engine::GameObject& parent, const std::string& name, const std::string& text,
                                        int fontSize, engine::Color color, bool bold) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    Stretch(object->Transform());
    engine::Text* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFont(Font(bold));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::kMiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

std::string PopupTemplateKit::Term(const std::string& key) { return l10n::LocalizationManager::GetTermTranslation(key); }

std::string PopupTemplateKit::Font(bool /*bold*/) {
    // The game's face has one weight on every system (Quicksand Bold, with DejaVu Sans Bold for the
    // letters it lacks): running text shares it. Asking for a regular face that is not installed
    // only logged a missing font and fell back to this one.
    return l10n::LocalizationManager::FontFor(l10n::LocalizationManager::CurrentLanguageCode());
}

engine::GameObject* PopupTemplateKit::AddPopupsParent(engine::GameObject* canvas) {
    engine::GameObject* parent = engine::GameObject::Create("PopupsParent", canvas);
    Stretch(parent->Transform());
    auto* manager = parent->AddComponent<PopupManager>();
    manager->popupsParent = parent;
    return parent;
}
