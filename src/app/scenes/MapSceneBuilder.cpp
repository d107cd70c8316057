// "MapScene": the endless map of levels, the coins counter, the daily reward and the menu at the
// top, the play button at the bottom, and the popups above everything.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/templates/ButtonBinding.h"
#include "core/TextRoles.h"
#include "app/templates/MapSectionTemplates.h"
#include "app/templates/PopupTemplateKit.h"
#include "ui/CoinsText.h"
#include "map/CurrentLevelIndicator.h"
#include "map/DailyWordButton.h"
#include "map/MapBackground.h"
#include "map/MapCamera.h"
#include "map/MapLevelsPopulator.h"
#include "map/MapPlayButton.h"
#include "map/MapScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RecyclingScrollList.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeAreaFitter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"
#include "services/SceneSwitcher.h"
#include "ui/DailyRewardButton.h"
#include "ui/LocalizedText.h"
#include "ui/MoveRectYAnim.h"
#include "ui/PopupMoveOut.h"
#include "ui/ShakeAnim.h"
#include "ui/ShowPopupButton.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Kit = PopupTemplateKit;

// The list's view reaches this far below the screen: a section filled "from the end" then shows
// its upper part above the play button, and with the 1024 shift its lower part, the nodes at the
// section's top clear of the top bar's buttons.
constexpr float kViewBelowScreen = 560.0f;
constexpr float kListMargin = 256.0f;
constexpr float kTopBarHeight = 200.0f;
constexpr float kRoundButton = 132.0f;
constexpr float kPlayBottom = 70.0f;
constexpr engine::Color kBarShade{0.1176f, 0.1294f, 0.2510f, 0.22f};

GameObject* Place(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchoredPosition(position);
    g->Transform().SetSizeDelta(size);
    return g;
}

GameObject* Fill(const std::string& name, GameObject* parent, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    GameObject* g = GameObject::Create(name, parent);
    g->Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    g->Transform().SetOffsetMin(offsetMin);
    g->Transform().SetOffsetMax(offsetMax);
    return g;
}

void Anchor(GameObject& g, Vector2 anchor, Vector2 pivot) {
    g.Transform().SetAnchors(anchor, anchor);
    g.Transform().SetPivot(pivot);
}

engine::Image* AddImage(GameObject& g, const std::string& sprite, bool raycast = false, bool sliced = false) {
    auto* image = g.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(raycast);
    image->SetType(sliced ? engine::Image::Type::kSliced : engine::Image::Type::kSimple);
    return image;
}

engine::Text* Caption(GameObject& parent, const std::string& name, const std::string& text, Vector2 position,
                      Vector2 size, int fontSize, engine::Color color, engine::Color outline) {
    GameObject* holder = Place(name, &parent, position, size);
    engine::Text* label = Kit::AddText(*holder, "Text", text, fontSize, color);
    label->SetWrap(false);
    label->SetBestFit(true, std::max(text_role::kBodyMin, fontSize * 2 / 3), fontSize);
    label->SetOutlineEnabled(true);
    label->SetOutlineWidth(4.0f);
    label->SetOutlineColor(outline);
    return label;
}

// A caption in the current language that follows a switch made in the menu over the map.
engine::Text* Localized(engine::Text* text, const std::string& term) {
    text->GetGameObject().AddComponent<LocalizedText>()->term = term;
    return text;
}

// The marker: a pin standing on the node's centre with the player's picture kept upright in
// its window. The indicator turns the marker -135 degrees for a node in the lower half of the
// screen, where the level to play usually is: the pin is drawn turned 135 degrees within it, so
// it then stands straight above the node; in the upper half it leans down towards the middle.
GameObject* BuildMarker(GameObject& parent, const engine::Ref<MapCamera>& camera) {
    constexpr float kPinTurn = 135.0f;
    constexpr float kWindowFromFoot = 188.0f;
    const Vector2 size = MapSectionTemplates::MarkerSize();
    GameObject* marker = Place("CurrentLevelIndicator", &parent, {0.0f, 0.0f}, size);
    marker->Transform().SetPivot({0.5f, 0.0f});
    GameObject* pin = Place("Pin", marker, {0.0f, 0.0f}, size);
    pin->Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    pin->Transform().SetPivot({0.5f, 0.0f});
    pin->Transform().SetLocalRotation(kPinTurn);
    AddImage(*pin, MapSectionTemplates::MarkerSprite());
    // The window's centre lies 188 along the pin from its foot.
    const float turn = kPinTurn * 3.14159265f / 180.0f;
    const Vector2 window{-std::sin(turn) * kWindowFromFoot, std::cos(turn) * kWindowFromFoot};
    GameObject* avatar = Place("Avatar", marker, window, {90.0f, 90.0f});
    avatar->Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    AddImage(*avatar, "marker_avatar");
    auto* indicator = marker->AddComponent<CurrentLevelIndicator>();
    indicator->refCamera = camera;
    indicator->avatarTransform = avatar;
    return marker;
}

MapLevelsPopulator* BuildMap(GameObject& canvas, MapCamera& camera) {
    GameObject* map = Fill("Map", &canvas);
    AddImage(*map, "dim", true)->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});  // drags anywhere scroll
    auto* scroll = map->AddComponent<engine::ScrollRect>();
    auto* list = map->AddComponent<engine::RecyclingScrollList>();
    list->SetMargin(kListMargin);
    list->SetEndPadding(MapSectionTemplates::kPaddingHeight);
    GameObject* viewport = Fill("Viewport", map, {0.0f, -kViewBelowScreen}, {0.0f, 0.0f});
    GameObject* content = GameObject::Create("Content", viewport);
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetVertical(true);
    scroll->SetHorizontal(false);

    GameObject* pool = GameObject::Create("Pool", map);
    pool->SetActive(false);
    auto* populator = map->AddComponent<MapLevelsPopulator>();
    populator->contentTransform = content;
    populator->poolTransform = pool;
    populator->mapCamera = &camera;
    for (const std::string& path : MapSectionTemplates::Paths()) {
        if (GameObject* design = engine::Resources::Load(path)) {
            populator->mapsTemplates.emplace_back(design->GetComponent<MapBackground>());
        }
    }
    populator->currentLevelIndicator = BuildMarker(*pool, engine::Ref<MapCamera>(&camera));
    return populator;
}

engine::Button* RoundButton(GameObject& parent, const std::string& name, const std::string& icon, Vector2 position) {
    GameObject* object = Place(name, &parent, position, {kRoundButton, kRoundButton});
    AddImage(*object, "button_round", true);
    auto* button = object->AddComponent<engine::Button>();
    GameObject* glyph = Place("Icon", object, {0.0f, 4.0f}, {kRoundButton * 0.6f, kRoundButton * 0.6f});
    AddImage(*glyph, icon)->SetColor(engine::Color::White());
    return button;
}

void BuildTopBar(GameObject& safeArea) {
    GameObject* bar = GameObject::Create("TopBar", &safeArea);
    bar->Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->Transform().SetPivot({0.5f, 1.0f});
    bar->Transform().SetSizeDelta({0.0f, kTopBarHeight});
    AddImage(*bar, "dim")->SetColor(kBarShade);
    // On a window of another shape the band runs on to the window's edges, as a header does.
    bar->AddComponent<engine::WindowBleed>()->fill = engine::WindowBleed::Fill::kEdgeStretched;

    GameObject* coins = Place("CoinsCounter", bar, {40.0f, -kTopBarHeight * 0.5f}, {300.0f, 96.0f});
    Anchor(*coins, {0.0f, 1.0f}, {0.0f, 0.5f});
    AddImage(*coins, "counter_pill", false, true);
    GameObject* coin = Place("Coin", coins, {48.0f, 3.0f}, {80.0f, 80.0f});
    Anchor(*coin, {0.0f, 0.5f}, {0.5f, 0.5f});
    AddImage(*coin, "coin");
    GameObject* amount = Place("Amount", coins, {40.0f, 6.0f}, {190.0f, 80.0f});
    engine::Text* amountText = Kit::AddText(*amount, "Text", "0", 52, Kit::kInk);
    amountText->SetBestFit(true, 28, 52);
    amountText->SetWrap(false);
    amountText->GetGameObject().AddComponent<CoinsText>();

    engine::Button* menu = RoundButton(*bar, "MenuButton", "menu", {-40.0f, -kTopBarHeight * 0.5f});
    Anchor(menu->GetGameObject(), {1.0f, 1.0f}, {1.0f, 0.5f});
    menu->GetGameObject().AddComponent<ShowPopupButton>()->popupName = "MenuPopup";

    engine::Button* gift = RoundButton(*bar, "DailyRewardButton", "gift", {-40.0f - kRoundButton - 28.0f, -kTopBarHeight * 0.5f});
    Anchor(gift->GetGameObject(), {1.0f, 1.0f}, {1.0f, 0.5f});
    auto* daily = gift->GetGameObject().AddComponent<DailyRewardButton>();
    daily->shakeAnim = gift->GetGameObject().AddComponent<ShakeAnim>();
    PopupMoveOut::AddSlidingAway(*bar, kTopBarHeight + 40.0f);
}

void BuildPlayButton(GameObject& safeArea, MapLevelsPopulator& populator) {
    GameObject* object = Place("PlayButton", &safeArea, {0.0f, kPlayBottom}, {600.0f, 210.0f});
    Anchor(*object, {0.5f, 0.0f}, {0.5f, 0.0f});
    AddImage(*object, "play_button", true);
    object->AddComponent<engine::Button>();
    auto* play = object->AddComponent<MapPlayButton>();
    play->continueSprite = "continue";
    const engine::Color white = engine::Color::White();
    const engine::Color greenLip = Kit::kGreenLip;
    const engine::Color amberLip{0.6902f, 0.3922f, 0.0706f, 1.0f};  // #B06412, the continue button's lip

    // The caption area lies right of the round badge: x 180 to 580 of 600.
    GameObject* fresh = Place("NewLevel", object, {80.0f, 6.0f}, {400.0f, 190.0f});
    Localized(Caption(*fresh, "Caption", Kit::Term("Play_Title"), {0.0f, 30.0f}, {380.0f, 90.0f}, 72, white, greenLip),
              "Play_Title");
    GameObject* price = Place("Price", fresh, {0.0f, -46.0f}, {240.0f, 64.0f});
    AddImage(*Place("Coin", price, {-44.0f, 0.0f}, {56.0f, 56.0f}), "coin");
    engine::Text* priceText = Caption(*price, "Amount", "50", {28.0f, 2.0f}, {110.0f, 60.0f}, 48, white, greenLip);
    priceText->SetAlignment(engine::TextAnchor::kMiddleLeft);
    play->coinsText = priceText;
    play->newLevelItems.emplace_back(fresh);

    GameObject* resume = Place("ContinueLevel", object, {80.0f, 6.0f}, {400.0f, 190.0f});
    Localized(Caption(*resume, "Caption", Kit::Term("Continue_Title"), {0.0f, 0.0f}, {380.0f, 110.0f}, 66, white, amberLip),
              "Continue_Title");
    play->continueLevelItems.emplace_back(resume);

    GameObject* start = Place("LevelStart", object, {0.0f, 250.0f}, {640.0f, 110.0f});
    AddImage(*start, "banner", false, true);
    Localized(Caption(*start, "Message", Kit::Term("TapToStart_Text"), {0.0f, 8.0f}, {580.0f, 80.0f}, 48, white, Kit::kInk),
              "TapToStart_Text");
    play->levelStartGroup = start;
    play->newLevelItems.emplace_back(start);  // a level being continued needs no invitation

    auto* bob = object->AddComponent<MoveRectYAnim>();
    bob->moveMagnitude = 18.0f;
    bob->loops = 2;
    bob->animTime = 0.3f;
    bob->startingEase = tween::Ease::kLinear;
    bob->repeatInterval = 4;
    play->tapToStartAnim = bob;

    // Back to the marker when it has been scrolled out of sight.
    engine::Button* locate = Kit::AddIconButton(safeArea, "LocateButton", "locate", 120.0f);
    GameObject& locateObject = locate->GetGameObject();
    Anchor(locateObject, {1.0f, 0.0f}, {1.0f, 0.0f});
    locateObject.Transform().SetAnchoredPosition({-48.0f, kPlayBottom + 45.0f});
    ButtonBinding::Bind(*locate, populator, &MapLevelsPopulator::OnBackToMapPressed);
    locateObject.SetActive(false);
    if (auto* marker = populator.currentLevelIndicator.Get()) {
        marker->GetComponent<CurrentLevelIndicator>()->dependentObj = &locateObject;
    }
}

// The daily word, at the bottom left across from the locate button; its countdown below it
// once today's puzzle is played.
void BuildDailyWordButton(GameObject& safeArea) {
    engine::Button* button = RoundButton(safeArea, "DailyWordButton", "calendar", {0.0f, 0.0f});
    GameObject& object = button->GetGameObject();
    Anchor(object, {0.0f, 0.0f}, {0.0f, 0.0f});
    object.Transform().SetAnchoredPosition({40.0f, kPlayBottom + 96.0f});
    auto* daily = object.AddComponent<DailyWordButton>();
    const engine::Color white = engine::Color::White();
    Localized(Caption(object, "Caption", Kit::Term("DailyWordShort_Title"), {0.0f, -kRoundButton * 0.5f - 22.0f},
                      {220.0f, 56.0f}, 38, white, Kit::kInk),
              "DailyWordShort_Title");
    engine::Text* time = Caption(object, "Countdown", "", {0.0f, -kRoundButton * 0.5f - 70.0f}, {220.0f, 50.0f}, 34,
                                 white, Kit::kInk);
    auto* timer = time->GetGameObject().AddComponent<ZRTimerText>();
    timer->myText = time;
    daily->countdown = timer;
}

void BuildMapScene(engine::Scene&) {
    GameObject* canvas = Fill("MapCanvas", nullptr);
    auto* camera = canvas->AddComponent<MapCamera>();
    canvas->AddComponent<MapScene>();
    MapLevelsPopulator* populator = BuildMap(*canvas, *camera);

    GameObject* safeArea = Fill("SafeArea", canvas);
    safeArea->AddComponent<engine::SafeAreaPanel>();
    BuildTopBar(*safeArea);
    BuildPlayButton(*safeArea, *populator);
    BuildDailyWordButton(*safeArea);
    Kit::AddPopupsParent(canvas);
}

const bool kRegistered =
    engine::ContentRegistry::Add([] { engine::SceneManager::Register(SceneSwitcher::mapScene, BuildMapScene); });

}  // namespace
