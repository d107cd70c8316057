#include <string>
#include <vector>

#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupTemplateKit.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"
#include "platform/os/BuildSettings.h"
#include "app/AllInOneCheats.h"
#include "services/CheatEnterTextCanvas.h"
#include "services/CheatUnlocker.h"

// The testers' console: the object that watches taps and runs commands ("CheatConsole"), its
// password prompt ("PasswordCanvas") and its number prompt ("CheatEnterTextCanvas").
namespace {

using engine::GameObject;
using Style = PopupTemplateKit::ButtonStyle;

constexpr engine::Color kFieldFace{0.9529f, 0.9569f, 0.9804f, 1.0f};  // cloud, #F3F4FA

void FillParent(engine::RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

engine::Text* AddFieldText(GameObject& parent, const std::string& name, engine::Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    FillParent(object->Transform());
    object->Transform().SetOffsetMin({36.0f, 0.0f});
    object->Transform().SetOffsetMax({-36.0f, 0.0f});
    auto* text = object->AddComponent<engine::Text>();
    text->SetFont(PopupTemplateKit::Font(true));
    text->SetFontSize(56);
    text->SetAlignment(engine::TextAnchor::kMiddleLeft);
    text->SetWrap(false);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

// A dimmed screen with a centred panel "Background" holding a text box and Cancel / OK.
struct Prompt {
    GameObject* background = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* cancel = nullptr;
    engine::Button* ok = nullptr;
};

Prompt BuildPrompt(GameObject& root, const std::string& title, const std::string& fieldName,
                   const std::string& placeholder) {
    FillParent(root.Transform());
    auto* dim = root.AddComponent<engine::Image>();
    dim->SetSprite("dim");
    dim->SetColor(PopupTemplateKit::kPopupDim);
    dim->SetRaycastTarget(true);  // the game underneath takes no taps
    root.AddComponent<engine::WindowBleed>();

    Prompt prompt;
    prompt.background = GameObject::Create("Background", &root);
    prompt.background->Transform().SetSizeDelta({900.0f, 640.0f});
    prompt.background->Transform().SetAnchoredPosition({0.0f, 260.0f});  // above a phone's keyboard
    auto* panel = prompt.background->AddComponent<engine::Image>();
    panel->SetSprite("panel");
    panel->SetType(engine::Image::Type::kSliced);

    GameObject* titleBox = GameObject::Create("Title", prompt.background);
    titleBox->Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleBox->Transform().SetPivot({0.5f, 1.0f});
    titleBox->Transform().SetSizeDelta({-96.0f, 120.0f});
    titleBox->Transform().SetAnchoredPosition({0.0f, -40.0f});
    auto* titleText = titleBox->AddComponent<engine::Text>();
    titleText->SetText(title);
    titleText->SetFont(PopupTemplateKit::Font(true));
    titleText->SetFontSize(60);
    titleText->SetBestFit(true, 30, 60);
    titleText->SetAlignment(engine::TextAnchor::kMiddleCenter);
    titleText->SetColor(PopupTemplateKit::kInk);
    titleText->SetRaycastTarget(false);

    GameObject* fieldObject = GameObject::Create(fieldName, prompt.background);
    fieldObject->Transform().SetSizeDelta({760.0f, 140.0f});
    fieldObject->Transform().SetAnchoredPosition({0.0f, 30.0f});
    auto* face = fieldObject->AddComponent<engine::Image>();
    face->SetSprite("counter_pill");
    face->SetType(engine::Image::Type::kSliced);
    face->SetColor(kFieldFace);
    prompt.field = fieldObject->AddComponent<engine::InputField>();
    engine::Text* hint = AddFieldText(*fieldObject, "Placeholder", PopupTemplateKit::kInkSoft);
    hint->SetText(placeholder);
    prompt.field->SetPlaceholder(hint);
    prompt.field->SetTextComponent(AddFieldText(*fieldObject, "Text", PopupTemplateKit::kInk));
    prompt.field->SetCharacterLimit(64);

    prompt.cancel = PopupTemplateKit::AddButton(*prompt.background, "CancelButton", Style::kNeutral,
                                                PopupTemplateKit::Term("Cancel_Title"), {360.0f, 140.0f});
    prompt.cancel->GetGameObject().Transform().SetAnchoredPosition({-200.0f, -190.0f});
    prompt.ok = PopupTemplateKit::AddButton(*prompt.background, "OkButton", Style::kPrimary, PopupTemplateKit::Term("Ok_Title"),
                                            {360.0f, 140.0f});
    prompt.ok->GetGameObject().Transform().SetAnchoredPosition({200.0f, -190.0f});
    return prompt;
}

// CheatUnlocker finds the buttons by path: they sit right inside "Background".
void BuildPasswordCanvas(GameObject& root) {
    const Prompt prompt = BuildPrompt(root, "Testers", "PasswordInputField", PopupTemplateKit::Term("Password_Text"));
    prompt.field->SetMasked(true);
}

void BuildCheatEnterTextCanvas(GameObject& root) {
    auto* canvas = root.AddComponent<CheatEnterTextCanvas>();
    Prompt prompt = BuildPrompt(root, "Testers", "InputField", "");
    canvas->inputField = prompt.field;
    ButtonBinding::Bind(*prompt.ok, *canvas, &CheatEnterTextCanvas::OnOkayPressed);
    ButtonBinding::Bind(*prompt.cancel, *canvas, &CheatEnterTextCanvas::OnCancelPressed);
}

// The passwords of the build settings run, in their order: the ad debugger, the word, lose the
// level, win it, unlock levels, add coins.
void BuildCheatConsole(GameObject& root) {
    const BuildSettings::Cheat& settings = BuildSettings::Current().cheat;
    auto* unlocker = root.AddComponent<CheatUnlocker>();
    unlocker->dontDestroyOnLoad = true;
    for (const auto& step : settings.tapSequence) {
        unlocker->unlockSeq.push_back({static_cast<ScreenSide>(step.side), step.tapCount});
    }
    auto* cheats = root.AddComponent<AllInOneCheats>();
    using Command = void (AllInOneCheats::*)();
    const std::vector<Command> commands = {&AllInOneCheats::ShowDebugger, &AllInOneCheats::ShowWord,
                                           &AllInOneCheats::FailLevel,    &AllInOneCheats::CompleteLevel,
                                           &AllInOneCheats::UnlockLevel,  &AllInOneCheats::AddCoins};
    const engine::Ref<AllInOneCheats> target(cheats);
    for (size_t i = 0; i < settings.passwords.size() && i < commands.size(); ++i) {
        const Command command = commands[i];
        cheats->cheatsData.push_back({settings.passwords[i], [target, command] {
                                          if (AllInOneCheats* c = target.Get()) {
                                              (c->*command)();
                                          }
                                      }});
    }
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register(CheatUnlocker::kPasswordCanvas, BuildPasswordCanvas);
    engine::Resources::Register(CheatEnterTextCanvas::kTemplate, BuildCheatEnterTextCanvas);
    engine::Resources::Register("CheatConsole", BuildCheatConsole);
});

}  // namespace
