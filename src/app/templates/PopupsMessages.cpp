// "TwoButtonMessagePopup", "QuitPopup" and "LoadingPopup".

#include <string>

#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupsCommon.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Resources.h"
#include "services/SceneSwitcher.h"
#include "ui/LoadingPopup.h"
#include "ui/Pulsate.h"
#include "ui/QuitPopup.h"
#include "ui/TwoButtonMessagePopup.h"

namespace {

using engine::GameObject;
using namespace popups;

engine::Text* CaptionOf(engine::Button& button) {
    GameObject* caption = button.GetGameObject().Find("Caption");
    return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

// A question: the texts and captions come with Init; closing it answers nothing.
void BuildTwoButtonMessagePopup(GameObject& root) {
    auto* popup = root.AddComponent<TwoButtonMessagePopup>();
    Kit::Options options;
    options.panelHeight = 800.0f;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    popup->titleTexts = {engine::Ref<engine::Text>(parts.title)};
    popup->messageText = Kit::AddMessage(*parts.body, "Message", "");

    engine::Button* no = Kit::AddButton(*parts.footer, "NoButton", Kit::ButtonStyle::kNeutral, "", {360.0f, 150.0f});
    ButtonBinding::Bind(*no, *popup, &TwoButtonMessagePopup::OnNoPressed);
    popup->noButtonText = CaptionOf(*no);
    engine::Button* yes = Kit::AddButton(*parts.footer, "YesButton", Kit::ButtonStyle::kSecondary, "", {360.0f, 150.0f});
    ButtonBinding::Bind(*yes, *popup, &TwoButtonMessagePopup::OnYesPressed);
    popup->yesButtonText = CaptionOf(*yes);
}

// Leaving the level keeps its board; quitting from the map closes the game. The wording follows
// the screen the popup opens on.
void BuildQuitPopup(GameObject& root) {
    auto* popup = root.AddComponent<QuitPopup>();
    const bool inLevel = SceneSwitcher::CurrentScene() == SceneSwitcher::gamePlayScene;
    Kit::Options options;
    options.titleTerm = inLevel ? "LeaveLevel_Title" : "Quit_Title";
    options.panelHeight = 780.0f;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    Localize(*parts.title, options.titleTerm);
    Localize(*Kit::AddMessage(*parts.body, "Message", ""), inLevel ? "LeaveLevel_Message" : "Quit_Message");

    engine::Button* cancel = AddTermButton(*parts.footer, "CancelButton", Kit::ButtonStyle::kNeutral, "Cancel_Title",
                                           {360.0f, 150.0f});
    ButtonBinding::Bind(*cancel, *popup, &Popup::OnClosePressed);
    engine::Button* quit = AddTermButton(*parts.footer, "QuitButton", Kit::ButtonStyle::kSecondary, "Quit_Title",
                                         {360.0f, 150.0f});
    ButtonBinding::Bind(*quit, *popup, &QuitPopup::OnQuitPressed);
}

// A small card with the word and three dots that breathe out of step.
void BuildLoadingPopup(GameObject& root) {
    auto* popup = root.AddComponent<LoadingPopup>();
    Kit::Options options;
    options.header = false;
    options.closeButton = false;
    options.footerHeight = 0.0f;
    options.panelWidth = 620.0f;
    options.panelHeight = 420.0f;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    AddLabel(*parts.body, "Title", "Loading_Title", {0.0f, 60.0f}, {520.0f, 110.0f}, 64, Kit::kBrand);
    const float durations[] = {0.45f, 0.55f, 0.65f};
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = Place("Dot" + std::to_string(i + 1), parts.body, {(i - 1) * 90.0f, -80.0f}, {52.0f, 52.0f});
        AddImage(*dot, "button_round");
        auto* pulse = dot->AddComponent<Pulsate>();
        pulse->pulseMultiplier = 1.35f;
        pulse->animDuration = durations[i];
    }
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register("Popups/TwoButtonMessagePopup", BuildTwoButtonMessagePopup);
    engine::Resources::Register("Popups/QuitPopup", BuildQuitPopup);
    engine::Resources::Register("Popups/LoadingPopup", BuildLoadingPopup);
});

}  // namespace
