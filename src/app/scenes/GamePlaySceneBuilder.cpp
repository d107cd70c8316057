#include <string>
#include <vector>

#include "app/templates/GameplayUiKit.h"
#include "app/templates/HintTutorialTemplate.h"
#include "app/templates/KeyboardTemplate.h"
#include "app/templates/LetterPieceTemplate.h"
#include "data/AccentsData.h"
#include "ui/CoinsText.h"
#include "play/LevelNumberText.h"
#include "ui/ThemeSkin.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GridLayoutGroup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WindowBleed.h"
#include "platform/l10n/LocalizationManager.h"
#include "core/ColorSettings.h"
#include "core/TextRoles.h"
#include "play/GamePlayBackgroundController.h"
#include "play/GamePlayButton.h"
#include "play/GamePlayScene.h"
#include "play/OverlayMessage.h"
#include "play/SlideAwayAtLevelEnd.h"
#include "platform/tween/Ease.h"
#include "ui/FadeInCanvasGroup.h"
#include "ui/FadeOutCanvasGroup.h"
#include "ui/PopupManager.h"
#include "ui/PopupMoveOut.h"

using namespace gameplay_ui;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kTileSpacing = 12.0f;
constexpr float kBoardWidth = letter_piece_template::kTileSize * GamePlayScene::maxColumns + kTileSpacing * (GamePlayScene::maxColumns - 1);
constexpr float kBoardHeight = letter_piece_template::kTileSize * GamePlayScene::maxRows + kTileSpacing * (GamePlayScene::maxRows - 1);
constexpr float kKeyboardBottom = 34.0f;
constexpr float kHeaderHeight = 150.0f;
constexpr float kHeaderTop = 24.0f;
constexpr float kRoundButton = 124.0f;
constexpr float kFadeTime = 0.4f;
constexpr float kBannerWidth = 740.0f;

// An object anchored to a point of its parent (0..1 on both axes), centred on `offset` from it.
GameObject* Anchored(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().SetAnchors(anchor, anchor);
    object->Transform().SetPivot({0.5f, 0.5f});
    object->Transform().SetSizeDelta(size);
    object->Transform().SetAnchoredPosition(offset);
    return object;
}

void AddFades(GameObject& object, bool fadeIn) {
    object.AddComponent<engine::CanvasGroup>();
    TweenAnim* fade = fadeIn ? static_cast<TweenAnim*>(object.AddComponent<FadeInCanvasGroup>())
                             : static_cast<TweenAnim*>(object.AddComponent<FadeOutCanvasGroup>());
    fade->animTime = kFadeTime;
    fade->startingEase = tween::Ease::kLinear;
    fade->endingEase = tween::Ease::kLinear;
}

GameObject* BuildBackground() {
    GameObject* root = GameObject::Create("Background");
    Stretch(*root);
    auto* image = AddImage(*root, "bg_look_1", false, false);
    root->AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kEdgeStretched;  // the sky runs on
    auto* controller = root->AddComponent<GamePlayBackgroundController>();
    controller->backgroundImage = image;
    controller->animatedPartParent = Fill("AnimatedParts", root);
    GameObject* foreground = Fill("Foreground", root);
    controller->foregroundImage = AddImage(*foreground, "bg_look_1", false, false);
    foreground->AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kEdgeStretched;
    foreground->SetActive(false);
    for (int look = 1; look <= GamePlayBackgroundController::kLooks; ++look) {
        controller->data.push_back({look, "bg_look_" + std::to_string(look), "", ""});
    }
    return root;
}

// The safe part of the screen, where every control lives.
GameObject* BuildSafeArea(GameObject* canvas) {
    const engine::Rect safe = engine::Screen::SafeArea();
    GameObject* area = GameObject::Create("SafeArea", canvas);
    area->Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    area->Transform().SetPivot({0.0f, 0.0f});
    area->Transform().SetSizeDelta({safe.width, safe.height});
    area->Transform().SetAnchoredPosition({safe.x, safe.y});
    return area;
}

GameObject* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 offset, const std::string& icon) {
    GameObject* button = Anchored(name, parent, anchor, {kRoundButton, kRoundButton}, offset);
    AddImage(*button, "button_round");
    button->AddComponent<engine::Button>();
    GameObject* glyph = Fill("Icon", button, 22.0f);
    AddImage(*glyph, icon, false, false)->SetColor(engine::Color::White());
    return button;
}

void BuildHeader(GameObject* area, GamePlayScene& controller, GameObject*& hintButton) {
    const float y = -kHeaderTop - kHeaderHeight * 0.5f;
    GameObject* menu = RoundButton("MenuButton", area, {0.0f, 1.0f}, {40.0f + kRoundButton * 0.5f, y}, "menu");
    auto* menuAction = menu->AddComponent<GamePlayButton>();
    menuAction->action = GamePlayButton::Action::kMenu;
    menuAction->scene = &controller;

    GameObject* level = Anchored("LevelNumber", area, {0.5f, 1.0f}, {460.0f, 90.0f}, {0.0f, y + 36.0f});
    engine::Text* levelText = AddText(*level, "", 56);
    levelText->SetColor(ColorSettings::GetLook().uiTextOnColor);
    levelText->SetOutlineEnabled(true);
    levelText->SetOutlineWidth(5.0f);
    levelText->SetOutlineColor(ColorSettings::GetLook().uiTextOutlineColor);
    levelText->SetBestFit(true, 28, 56);
    level->AddComponent<LevelNumberText>();

    GameObject* coins = Anchored("Coins", area, {0.5f, 1.0f}, {250.0f, 80.0f}, {0.0f, y - 48.0f});
    AddImage(*coins, "counter_pill", true, false);
    GameObject* coinIcon = Anchored("Icon", coins, {0.0f, 0.5f}, {70.0f, 70.0f}, {42.0f, 2.0f});
    AddImage(*coinIcon, "coin", false, false);
    GameObject* coinCount = Anchored("Count", coins, {0.5f, 0.5f}, {150.0f, 70.0f}, {30.0f, 4.0f});
    AddText(*coinCount, "0", 44)->SetBestFit(true, 20, 44);
    coinCount->AddComponent<CoinsText>();

    hintButton = RoundButton("HintButton", area, {1.0f, 1.0f}, {-40.0f - kRoundButton * 0.5f, y}, "hint_bulb");
    hintButton->Find("Icon")->GetComponent<engine::Image>()->SetColor(engine::Color::White());
    GameObject* badge = Anchored("Badge", hintButton, {1.0f, 1.0f}, {60.0f, 60.0f}, {-8.0f, -8.0f});
    AddImage(*badge, "badge", false, false);
    GameObject* count = Fill("Count", badge, 6.0f);
    engine::Text* countText = AddText(*count, "0", 34);
    countText->SetColor(engine::Color::White());
    countText->SetBestFit(true, 16, 34);
    AddFades(*hintButton, false);
    // The header slides up out of the way while a popup is open.
    for (GameObject* element : {menu, level, coins, hintButton}) {
        PopupMoveOut::AddSlidingAway(*element, kHeaderTop + kHeaderHeight + 40.0f);
    }
    // The coins step aside as soon as the level is decided: the new total shows with the popup.
    coins->AddComponent<SlideAwayAtLevelEnd>();
}

// Messages show over the header, between its round buttons, so the board stays in view; what
// they cover (the level title and the coins) steps aside while they show, and a long message
// grows the banner downwards.
OverlayMessage* BuildBanner(GameObject* area, std::vector<engine::Ref<GameObject>> covered) {
    GameObject* holder = Anchored("OverlayMessage", area, {0.5f, 1.0f}, {kBannerWidth, OverlayMessage::kMessageHeight},
                                  {0.0f, -kHeaderTop - kHeaderHeight * 0.5f});
    auto* overlay = holder->AddComponent<OverlayMessage>();
    overlay->coveredElements = std::move(covered);
    GameObject* banner = Fill("Banner", holder);
    // Its top stays 26 below the top of the safe area however tall it grows (the art 8 below).
    banner->Transform().SetPivot({0.5f, 1.0f});
    banner->Transform().SetAnchoredPosition({0.0f, kHeaderTop + kHeaderHeight * 0.5f - OverlayMessage::kMessageHeight * 0.5f - 26.0f});
    banner->AddComponent<engine::CanvasGroup>();
    // The art's rounded ends need a little more height than the smallest message.
    GameObject* back = Fill("Background", banner, -18.0f);
    AddImage(*back, "banner", true);
    GameObject* message = Fill("Message", banner, 0.0f);
    message->Transform().SetSizeDelta({-180.0f, -16.0f});
    message->Transform().SetAnchoredPosition({-20.0f, 0.0f});  // clear of the hide button
    engine::Text* text = AddText(*message, "", 44, "Quicksand-Bold");
    text->SetColor(ColorSettings::GetLook().bannerTextColor);
    text->SetBestFit(true, text_role::kBodyMin, 44);
    text->SetWrap(true);
    GameObject* hide = Anchored("HideButton", banner, {1.0f, 0.5f}, {76.0f, 76.0f}, {-52.0f, 0.0f});
    AddImage(*hide, "close")->SetColor(engine::Color::White());
    overlay->hideButton = hide->AddComponent<engine::Button>();
    hide->SetActive(false);
    overlay->messageText = text;
    overlay->banner = banner;
    banner->SetActive(false);
    return overlay;
}

GameObject* BuildReviewButton(GameObject* area, GamePlayScene& controller, float y) {
    GameObject* results = Anchored("ResultsButton", area, {0.5f, 0.0f}, {520.0f, 150.0f}, {0.0f, y});
    AddImage(*results, "button_secondary", true);
    results->AddComponent<engine::Button>();
    GameObject* caption = Fill("Caption", results, 0.0f);
    caption->Transform().SetSizeDelta({-60.0f, -30.0f});
    caption->Transform().SetAnchoredPosition({0.0f, 6.0f});
    engine::Text* text = AddText(*caption, l10n::LocalizationManager::GetTermTranslation("Results_Title"), 52);
    text->SetColor(ColorSettings::GetLook().uiTextOnColor);
    text->SetOutlineEnabled(true);
    text->SetOutlineWidth(4.0f);
    text->SetOutlineColor(ColorSettings::GetLook().uiTextOutlineColor);
    text->SetBestFit(true, 26, 52);
    auto* action = results->AddComponent<GamePlayButton>();
    action->action = GamePlayButton::Action::kReviewBack;
    action->scene = &controller;
    AddFades(*results, true);
    return results;
}

void BuildGamePlayScene(engine::Scene&) {
    // The controller comes first: it starts before the background, which reads the level it sets.
    GameObject* controllerObject = GameObject::Create("GamePlayScene");
    auto* controller = controllerObject->AddComponent<GamePlayScene>();
    BuildBackground()->AddComponent<ThemeSkin>();

    GameObject* canvas = GameObject::Create("Canvas");
    Stretch(*canvas);
    canvas->AddComponent<ThemeSkin>();  // the board, the keys and the popups over them
    GameObject* area = BuildSafeArea(canvas);
    const float areaHeight = engine::Screen::SafeArea().height;

    const std::string language = l10n::LocalizationManager::CurrentLanguageCode();
    const auto keyboards = keyboard_template::LoadKeyboards();
    keyboard_template::BuiltKeyboard keyboard = keyboard_template::BuildKeyboard(area, keyboards, language);
    keyboard.root->Transform().SetAnchoredPosition({0.0f, kKeyboardBottom});
    AddFades(*keyboard.root, false);
    const float keyboardTop = kKeyboardBottom + keyboard.root->Transform().SizeDelta().y;

    const float headerBottom = areaHeight - kHeaderTop - kHeaderHeight;
    const float boardCentre = keyboardTop + (headerBottom - keyboardTop) * 0.5f;
    GameObject* board = Anchored("Board", area, {0.5f, 0.0f}, {kBoardWidth, kBoardHeight}, {0.0f, boardCentre});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({letter_piece_template::kTileSize, letter_piece_template::kTileSize});
    grid->SetSpacing({kTileSpacing, kTileSpacing});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::kFixedColumnCount);
    grid->SetConstraintCount(GamePlayScene::maxColumns);
    grid->SetChildAlignment(engine::TextAnchor::kMiddleCenter);

    GameObject* hintButton = nullptr;
    BuildHeader(area, *controller, hintButton);
    GameObject* results = BuildReviewButton(area, *controller, kKeyboardBottom + keyboard.root->Transform().SizeDelta().y * 0.5f);
    OverlayMessage* overlay = BuildBanner(area, {area->Find("LevelNumber"), area->Find("Coins")});

    GameObject* popups = Fill("Popups", canvas);
    GameObject* popupManagerObject = GameObject::Create("PopupManager");
    popupManagerObject->AddComponent<PopupManager>()->popupsParent = popups;

    controller->letterPieceTemplate = letter_piece_template::LETTER_PIECE_TEMPLATE;
    controller->lettersParent = board;
    controller->keyboardLetters = keyboard.keys;
    controller->overlayMessage = overlay;
    controller->accentsData = AccentsData::Load();
    controller->normalElements = {keyboard.root, hintButton};
    controller->reviewElements = {results};
    hint_tutorial_template::Attach(*controller, *hintButton, *canvas);
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::SceneManager::Register("GamePlayScene", BuildGamePlayScene);
});

}  // namespace
