// "HowToPlayPopup": the rules, three example words with one tile coloured in each (right spot,
// elsewhere in the word, not in the word), hints and levels. The examples follow the
// high-contrast setting.

#include <string>
#include <utility>

#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupsCommon.h"
#include "core/TextRoles.h"
#include "core/Utf8Letters.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Resources.h"
#include "ui/Popup.h"

namespace {

using engine::GameObject;
using namespace popups;

constexpr float kTileSize = 110.0f;
constexpr float kTileStep = 122.0f;

std::string Filled(std::string text, const std::string& value) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

// One example: the word's tiles with the letter at `marked` (from 0) coloured, and the sentence
// about that letter under them.
void AddExample(GameObject& body, const std::string& name, const std::string& wordTerm, size_t marked,
                LetterState state, const std::string& explanationTerm, float y) {
    GameObject* example = Place(name, &body, {0.0f, y}, {820.0f, 230.0f});
    const std::vector<std::string> letters = utf8_letters::Split(Kit::Term(wordTerm));
    const float first = -0.5f * kTileStep * static_cast<float>(letters.size() - 1);
    for (size_t i = 0; i < letters.size(); ++i) {
        AddTile(*example, "Tile" + std::to_string(i + 1), letters[i], i == marked ? state : LetterState::kDefault,
                kTileSize, {first + kTileStep * static_cast<float>(i), 44.0f});
    }
    const std::string letter = marked < letters.size() ? letters[marked] : std::string();
    GameObject* holder = Place("Explanation", example, {0.0f, -64.0f}, {880.0f, 92.0f});
    engine::Text* text = Kit::AddMessage(*holder, "Text", Filled(Kit::Term(explanationTerm), letter), 36);
    text->SetBestFit(true, text_role::kBodyMin, 36);
    text->SetLineSpacing(1.0f);
}

void BuildHowToPlayPopup(GameObject& root) {
    auto* popup = root.AddComponent<Popup>();
    Kit::Options options;
    options.titleTerm = "HowToPlay_Title";
    options.panelWidth = 960.0f;
    options.panelHeight = 1880.0f;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    Localize(*parts.title, options.titleTerm);
    GameObject& body = *parts.body;

    GameObject* rules = Place("Rules", &body, {0.0f, 552.0f}, {860.0f, 290.0f});
    engine::Text* text = Kit::AddMessage(*rules, "Text", Kit::Term("HowToPlay_Text"), 40);
    text->SetBestFit(true, text_role::kBodyMin, 40);
    text->SetLineSpacing(1.05f);

    AddLabel(body, "Examples", "HowToPlay_Examples_Title", {0.0f, 368.0f}, {820.0f, 56.0f}, 46, Kit::kBrand);
    AddExample(body, "Correct", "HowToPlay_CorrectWord_Text", 0, LetterState::kPresentCorrectPosition,
               "HowToPlay_Correct_Text", 244.0f);
    AddExample(body, "Present", "HowToPlay_PresentWord_Text", 1, LetterState::kPresentWrongPosition,
               "HowToPlay_Present_Text", 29.0f);
    AddExample(body, "Absent", "HowToPlay_AbsentWord_Text", 3, LetterState::kNotPresent, "HowToPlay_Absent_Text",
               -186.0f);

    // The tips (hints, levels, the daily word and hard mode) at one size, each in a box tall
    // enough for its text in every language, clear of the card's edges (its lip takes the bottom).
    GameObject* more = AddCard(body, "More", {0.0f, -525.0f}, {860.0f, 450.0f});
    const struct {
        const char* name;
        const char* iconName;
        const char* icon;
        const char* term;
        float y;
    } tips[] = {{"Hints", "Bulb", "hint_bulb", "HowToPlay_Hints_Text", 156.0f},
                {"Levels", "Star", "star_filled", "HowToPlay_Levels_Text", 14.0f},
                {"Modes", "Calendar", "calendar", "HowToPlay_Modes_Text", -128.0f}};
    for (const auto& tip : tips) {
        GameObject* holder = Place(tip.name, more, {40.0f, tip.y}, {740.0f, 134.0f});
        engine::Image* icon = AddImage(*Place(tip.iconName, more, {-380.0f, tip.y}, {64.0f, 64.0f}), tip.icon);
        if (std::string(tip.icon) == "calendar") {
            icon->SetColor(Kit::kBrand);
        }
        engine::Text* tipText = Kit::AddMessage(*holder, "Text", Kit::Term(tip.term), text_role::kBodyMin);
        tipText->SetBestFit(false);
        tipText->SetLineSpacing(1.05f);
        tipText->SetAlignment(engine::TextAnchor::kMiddleLeft);
    }

    engine::Button* gotIt = AddTermButton(*parts.footer, "GotItButton", Kit::ButtonStyle::kPrimary, "GotIt_Title",
                                          {440.0f, 150.0f});
    ButtonBinding::Bind(*gotIt, *popup, &Popup::OnClosePressed);
}

const bool kRegistered =
    engine::ContentRegistry::Add([] { engine::Resources::Register("Popups/HowToPlayPopup", BuildHowToPlayPopup); });

}  // namespace
