// "LanguageSelectPopup": every language in its own words, with a mark on the current one; and
// the row it is made of, the template LANGUAGE_ROW.

#include <string>

#include "app/templates/PopupsCommon.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "platform/l10n/LocalizationManager.h"
#include "ui/LanguageSelectButton.h"
#include "ui/LanguageSelectPopup.h"

namespace {

using engine::GameObject;
using namespace popups;

constexpr const char* LANGUAGE_ROW = "LanguageSelectButton";
constexpr float kRowWidth = 780.0f;
constexpr float kRowHeight = 140.0f;
constexpr engine::Color kSelectedTint{0.8784f, 0.8588f, 1.0f, 1.0f};  // brand, very light

void BuildRow(GameObject& root) {
    root.Transform().SetSizeDelta({kRowWidth, kRowHeight});
    AddImage(root, "button_neutral", true, true);
    root.AddComponent<engine::Button>();
    auto* row = root.AddComponent<LanguageSelectButton>();

    GameObject* selected = Fill("Selected", &root);
    AddImage(*selected, "button_neutral", true)->SetColor(kSelectedTint);
    GameObject* check = Place("Check", selected, {-78.0f, 6.0f}, {72.0f, 72.0f});
    Anchor(*check, {1.0f, 0.5f}, {0.5f, 0.5f});
    AddImage(*check, "check")->SetColor(Kit::kBrand);
    row->selectedMark = selected;

    GameObject* name = Fill("Name", &root);
    name->Transform().SetOffsetMin({56.0f, 22.0f});
    name->Transform().SetOffsetMax({-140.0f, -10.0f});
    engine::Text* text = Kit::AddText(*name, "Text", "", 58, Kit::kInk);
    text->SetAlignment(engine::TextAnchor::kMiddleLeft);
    text->SetBestFit(true, 32, 58);
    text->SetWrap(false);
    row->text = text;
}

void BuildLanguageSelectPopup(GameObject& root) {
    auto* popup = root.AddComponent<LanguageSelectPopup>();
    Kit::Options options;
    options.titleTerm = "Language_Title";
    options.panelHeight = 1220.0f;
    options.footerHeight = 0.0f;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    Localize(*parts.title, options.titleTerm);

    GameObject* view = Fill("Scroll", parts.body);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    GameObject* viewport = Fill("Viewport", view);
    AddImage(*viewport, "dim", false, true)->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // takes the drags
    scroll->SetViewport(viewport);

    GameObject* rows = GameObject::Create("Rows", viewport);
    rows->Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rows->Transform().SetPivot({0.5f, 1.0f});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(22.0f);
    layout->SetPadding({0, 0, 8, 8});
    layout->SetChildAlignment(engine::TextAnchor::kUpperCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    rows->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::kPreferredSize);
    scroll->SetContent(rows);

    popup->scrollRect = scroll;
    popup->rowsParent = rows;
    popup->rowTemplate = LANGUAGE_ROW;
    for (const l10n::Language& language : l10n::LocalizationManager::Languages()) {
        popup->fontData.push_back({language.code, l10n::LocalizationManager::FontFor(language.code)});
    }
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register(LANGUAGE_ROW, BuildRow);
    engine::Resources::Register("Popups/LanguageSelectPopup", BuildLanguageSelectPopup);
});

}  // namespace
