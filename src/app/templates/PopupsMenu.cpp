// "MenuPopup": the in-game menu. Its first page lists settings, statistics, how to play, the
// language list, sharing, feedback and the privacy policy; settings and statistics open as pages
// of the menu itself, with a back button in the header.

#include <array>
#include <string>
#include <vector>

#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupsCommon.h"
#include "ui/BestStreakText.h"
#include "ui/DailyStatText.h"
#include "ui/CurrentStreakText.h"
#include "ui/GamesPlayedText.h"
#include "ui/WinDistributionChart.h"
#include "ui/WinPercantageText.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Toggle.h"
#include "ui/GuessBar.h"
#include "services/PrivacyPolicyButton.h"
#include "services/SceneSwitcher.h"
#include "services/ShareButton.h"
#include "ui/BrightnessSlider.h"
#include "ui/DarkThemeToggle.h"
#include "ui/HardModeToggle.h"
#include "ui/HighContrastToggle.h"
#include "ui/LocalizedText.h"
#include "ui/MenuPopup.h"
#include "ui/MusicSlider.h"
#include "ui/ShowPopupButton.h"
#include "ui/SoundFXSlider.h"
#include "services/SoundsManager.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using namespace popups;

constexpr float kPanelHeight = 1600.0f;
constexpr float kRowWidth = 820.0f;
constexpr float kRowHeight = 132.0f;
constexpr float kRowStep = 152.0f;

// Switches the menu between its pages: the list, settings and statistics.
struct Pages {
    engine::Ref<GameObject> list;
    engine::Ref<GameObject> settings;
    engine::Ref<GameObject> statistics;
    engine::Ref<GameObject> daily;
    engine::Ref<GameObject> back;
    engine::Ref<LocalizedText> title;

    void Open(const engine::Ref<GameObject>& page, const std::string& titleTerm) const {
        for (const auto* each : {&list, &settings, &statistics, &daily}) {
            if (GameObject* g = each->Get()) {
                g->SetActive(each->Get() == page.Get());
            }
        }
        if (GameObject* b = back.Get()) {
            b->SetActive(page.Get() != list.Get());
        }
        if (LocalizedText* t = title.Get()) {
            t->SetTerm(titleTerm);
        }
    }
};

GameObject* Page(GameObject& body, const std::string& name) {
    GameObject* page = Fill(name, &body);
    return page;
}

// A wide row button with an icon at the left and its caption beside it.
engine::Button* AddMenuRow(GameObject& page, const std::string& name, const std::string& icon,
                           const std::string& term, float y) {
    engine::Button* button = AddTermButton(page, name, Kit::ButtonStyle::kNeutral, term, {kRowWidth, kRowHeight});
    GameObject& row = button->GetGameObject();
    row.Transform().SetAnchoredPosition({0.0f, y});
    AddImage(*Place("Icon", &row, {-kRowWidth * 0.5f + 84.0f, 6.0f}, {80.0f, 80.0f}), icon)->SetColor(Kit::kBrand);
    if (GameObject* caption = row.Find("Caption")) {
        caption->Transform().SetOffsetMin({160.0f, 24.0f});
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetAlignment(engine::TextAnchor::kMiddleLeft);
        }
    }
    return button;
}

void BuildList(GameObject& list, const Pages& pages) {
    float y = kRowStep * 3.0f;
    engine::Button* settings = AddMenuRow(list, "SettingsButton", "settings", "Settings_Title", y);
    ButtonBinding::Bind(*settings, [pages] {
        SoundsManager::PlayButtonPressSound();
        pages.Open(pages.settings, "Settings_Title");
    });
    engine::Button* stats = AddMenuRow(list, "StatisticsButton", "stats", "Statistics_Title", y -= kRowStep);
    ButtonBinding::Bind(*stats, [pages] {
        SoundsManager::PlayButtonPressSound();
        pages.Open(pages.statistics, "Statistics_Title");
    });
    AddMenuRow(list, "HowToPlayButton", "how_to_play", "HowToPlay_Title", y -= kRowStep)
        ->GetGameObject().AddComponent<ShowPopupButton>()->popupName = "HowToPlayPopup";
    AddMenuRow(list, "LanguageButton", "language", "Language_Title", y -= kRowStep)
        ->GetGameObject().AddComponent<ShowPopupButton>()->popupName = "LanguageSelectPopup";
    AddMenuRow(list, "ShareButton", "share", "Share_Title", y -= kRowStep)
        ->GetGameObject().AddComponent<ShareButton>()->sharingMessageKey = "ShareApp_Message";
    AddMenuRow(list, "FeedbackButton", "feedback", "Feedback_Title", y -= kRowStep)
        ->GetGameObject().AddComponent<ShowPopupButton>()->popupName = "FeedbackPopup";
    AddMenuRow(list, "PrivacyPolicyButton", "privacy", "PrivacyPolicy_Title", y -= kRowStep)
        ->GetGameObject().AddComponent<PrivacyPolicyButton>();
}

// Icon, caption and a slider driven by the setting component T.
template <typename T>
void AddSliderRow(GameObject& page, const std::string& name, const std::string& icon, const std::string& term,
                  float y) {
    GameObject* row = Place(name, &page, {0.0f, y}, {kRowWidth, 160.0f});
    AddImage(*Place("Icon", row, {-350.0f, 0.0f}, {88.0f, 88.0f}), icon)->SetColor(Kit::kBrand);
    engine::Text* caption = AddLabel(*row, "Caption", term, {20.0f, 44.0f}, {600.0f, 64.0f}, 46);
    caption->SetAlignment(engine::TextAnchor::kMiddleLeft);

    GameObject* root = Place("Slider", row, {50.0f, -34.0f}, {660.0f, 88.0f});
    auto* slider = root->AddComponent<engine::Slider>();
    slider->SetDirection(engine::Slider::Direction::kLeftToRight);
    AddImage(*Place("Track", root, {0.0f, 0.0f}, {660.0f, 48.0f}), "slider_track", true, true);
    GameObject* fillArea = Fill("FillArea", root);
    fillArea->Transform().SetOffsetMin({0.0f, 20.0f});
    fillArea->Transform().SetOffsetMax({0.0f, -20.0f});
    GameObject* fill = Fill("Fill", fillArea);
    AddImage(*fill, "slider_fill", true);
    GameObject* handleArea = Fill("HandleArea", root);
    handleArea->Transform().SetOffsetMin({22.0f, 0.0f});
    handleArea->Transform().SetOffsetMax({-22.0f, 0.0f});
    GameObject* handle = Place("Handle", handleArea, {0.0f, 0.0f}, {88.0f, 0.0f});
    handle->Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    AddImage(*handle, "slider_knob", false, true);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    root->AddComponent<T>();
}

// A card with a caption, a note and an on/off switch driven by the setting component T.
template <typename T>
void AddSwitchRow(GameObject& page, const std::string& name, float y) {
    // Room for a three-line note at the body size in every language.
    GameObject* card = AddCard(page, name, {0.0f, y}, {kRowWidth, 230.0f});
    engine::Text* caption = AddLabel(*card, "Caption", name + "_Title", {-100.0f, 70.0f}, {560.0f, 64.0f}, 44);
    caption->SetAlignment(engine::TextAnchor::kMiddleLeft);
    // Three lines of body text, closely set, under the caption.
    GameObject* note = Place("Note", card, {-100.0f, -24.0f}, {560.0f, 138.0f});
    engine::Text* text = Localize(*Kit::AddMessage(*note, "Text", "", 34), name + "_Text");
    text->SetAlignment(engine::TextAnchor::kUpperLeft);
    text->SetLineSpacing(0.94f);
    text->SetColor(Kit::kInkSoft);

    GameObject* switchObject = Place("Toggle", card, {290.0f, 10.0f}, {160.0f, 90.0f});
    AddImage(*switchObject, "toggle_off", false, true);
    // The switch's own image fades while it is off; the track drawn over it keeps it in sight.
    AddImage(*Fill("Track", switchObject), "toggle_off");
    auto* toggle = switchObject->AddComponent<engine::Toggle>();
    toggle->SetGraphic(AddImage(*Fill("On", switchObject), "toggle_on"));
    switchObject->AddComponent<T>();
}

void BuildSettings(GameObject& page) {
    AddSliderRow<MusicSlider>(page, "Music", "music", "Music_Title", 540.0f);
    AddSliderRow<SoundFXSlider>(page, "Sound", "sound", "Sound_Title", 390.0f);
    AddSliderRow<BrightnessSlider>(page, "Brightness", "brightness", "Brightness_Title", 240.0f);
    AddSwitchRow<HighContrastToggle>(page, "HighContrast", 40.0f);
    AddSwitchRow<DarkThemeToggle>(page, "DarkTheme", -200.0f);
    AddSwitchRow<HardModeToggle>(page, "HardMode", -440.0f);

    std::string version = Kit::Term("Version_Text");
    if (const size_t at = version.find("{0}"); at != std::string::npos) {
        version.replace(at, 3, engine::Application::Version());
    }
    GameObject* footer = Place("Version", &page, {0.0f, -590.0f}, {kRowWidth, 60.0f});
    Kit::AddText(*footer, "Text", version, 34, Kit::kInkSoft, false);
}

template <typename T>
T* AddStat(GameObject& page, const std::string& name, const std::string& term, float x) {
    GameObject* stat = Place(name, &page, {x, 440.0f}, {200.0f, 220.0f});
    engine::Text* value = Kit::AddText(*Place("Value", stat, {0.0f, 40.0f}, {200.0f, 110.0f}), "Text", "0", 84, Kit::kInk);
    value->SetFont("Quicksand-Bold");
    value->SetBestFit(true, 40, 84);
    value->SetWrap(false);
    T* figure = value->GetGameObject().AddComponent<T>();
    GameObject* label = Place("Label", stat, {0.0f, -62.0f}, {200.0f, 90.0f});
    engine::Text* text = Localize(*Kit::AddMessage(*label, "Text", "", 34), term);
    text->SetColor(Kit::kInkSoft);
    text->SetAlignment(engine::TextAnchor::kUpperCenter);
    return figure;
}

// The guess distribution of the road's levels, or of the daily puzzle.
void AddDistributionChart(GameObject& page, bool daily) {
    AddLabel(page, "Heading", "GuessDistribution_Title", {0.0f, 240.0f}, {kRowWidth, 70.0f}, 50, Kit::kBrand);
    GameObject* chart = AddCard(page, "WinDistributionChart", {0.0f, -90.0f}, {kRowWidth, 520.0f});
    auto* distribution = chart->AddComponent<WinDistributionChart>();
    distribution->daily = daily;
    constexpr float kBarWidth = 96.0f;
    constexpr float kBarStep = 124.0f;
    constexpr float kBarsBottom = 96.0f;  // from the card's bottom: room for the guess numbers
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i) - 2.5f) * kBarStep;
        GameObject* bar = Place("Bar" + std::to_string(i + 1), chart, {x, kBarsBottom}, {kBarWidth, GuessBar::minHeight});
        Anchor(*bar, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddImage(*bar, "dim")->SetColor(Kit::kBrand);
        auto* guessBar = bar->AddComponent<GuessBar>();

        GameObject* count = Place("Count", bar, {0.0f, -34.0f}, {kBarWidth, 50.0f});
        Anchor(*count, {0.5f, 1.0f}, {0.5f, 0.5f});
        guessBar->countText = Kit::AddText(*count, "Text", "0", 36, engine::Color::White());
        GameObject* number = Place("Guess", bar, {0.0f, -44.0f}, {kBarWidth, 60.0f});
        Anchor(*number, {0.5f, 0.0f}, {0.5f, 0.5f});
        guessBar->guessNumberText = Kit::AddText(*number, "Text", "", 40, Kit::kInk);
        distribution->bars.emplace_back(guessBar);
    }
}

void BuildStatistics(GameObject& page, const Pages& pages) {
    AddStat<GamesPlayedText>(page, "Played", "Played_Title", -315.0f);
    AddStat<WinPercantageText>(page, "WinPercent", "WinPercent_Title", -105.0f);
    AddStat<CurrentStreakText>(page, "CurrentStreak", "CurrentStreak_Title", 105.0f);
    AddStat<BestStreakText>(page, "MaxStreak", "MaxStreak_Title", 315.0f);
    AddDistributionChart(page, false);

    engine::Button* share = AddTermButton(page, "ShareButton", Kit::ButtonStyle::kSecondary, "Share_Title",
                                          {380.0f, 130.0f});
    share->GetGameObject().Transform().SetAnchoredPosition({-205.0f, -470.0f});
    share->GetGameObject().AddComponent<ShareButton>()->sharingMessageKey = "ShareStats_Message";
    // The daily puzzle's own statistics, beside the road's.
    engine::Button* daily = AddTermButton(page, "DailyStatisticsButton", Kit::ButtonStyle::kNeutral,
                                          "DailyWordShort_Title", {380.0f, 130.0f});
    daily->GetGameObject().Transform().SetAnchoredPosition({205.0f, -470.0f});
    ButtonBinding::Bind(*daily, [pages] {
        SoundsManager::PlayButtonPressSound();
        pages.Open(pages.daily, "DailyWord_Title");
    });
}

void BuildDailyStatistics(GameObject& page, const Pages& pages) {
    AddStat<DailyStatText>(page, "Played", "Played_Title", -315.0f)->kind = DailyStatText::Kind::kPlayed;
    AddStat<DailyStatText>(page, "WinPercent", "WinPercent_Title", -105.0f)->kind = DailyStatText::Kind::kWinPercent;
    AddStat<DailyStatText>(page, "CurrentStreak", "CurrentStreak_Title", 105.0f)->kind =
        DailyStatText::Kind::kCurrentStreak;
    AddStat<DailyStatText>(page, "MaxStreak", "MaxStreak_Title", 315.0f)->kind = DailyStatText::Kind::kBestStreak;
    AddDistributionChart(page, true);
    engine::Button* road = AddTermButton(page, "LevelStatisticsButton", Kit::ButtonStyle::kNeutral, "Levels_Title",
                                         {380.0f, 130.0f});
    road->GetGameObject().Transform().SetAnchoredPosition({0.0f, -470.0f});
    ButtonBinding::Bind(*road, [pages] {
        SoundsManager::PlayButtonPressSound();
        pages.Open(pages.statistics, "Statistics_Title");
    });
}

void BuildFooter(GameObject& footer, MenuPopup& popup) {
    if (SceneSwitcher::CurrentScene() == SceneSwitcher::gamePlayScene) {
        engine::Button* map = AddTermButton(footer, "MapButton", Kit::ButtonStyle::kSecondary, "Map_Title",
                                            {360.0f, 150.0f});
        ButtonBinding::Bind(*map, [] {
            SoundsManager::PlayButtonPressSound();
            SceneSwitcher::LoadScene(SceneSwitcher::mapScene, 0.0f);
        });
    }
    engine::Button* resume = AddTermButton(footer, "ResumeButton", Kit::ButtonStyle::kPrimary, "Resume_Title",
                                           {360.0f, 150.0f});
    ButtonBinding::Bind(*resume, popup, &Popup::OnClosePressed);
}

void BuildMenuPopup(GameObject& root) {
    auto* popup = root.AddComponent<MenuPopup>();
    Kit::Options options;
    options.titleTerm = "Menu_Title";
    options.panelWidth = 960.0f;
    options.panelHeight = kPanelHeight;
    const Kit::Parts parts = Kit::Build(root, *popup, options);
    Localize(*parts.title, options.titleTerm);

    Pages pages;
    pages.title = parts.title->GetGameObject().GetComponent<LocalizedText>();
    GameObject* list = Page(*parts.body, "List");
    GameObject* settings = Page(*parts.body, "Settings");
    GameObject* statistics = Page(*parts.body, "Statistics");
    GameObject* daily = Page(*parts.body, "DailyStatistics");
    pages.daily = daily;
    pages.list = list;
    pages.settings = settings;
    pages.statistics = statistics;

    engine::Button* back = Kit::AddIconButton(*parts.header, "BackButton", "back", 112.0f);
    GameObject& backObject = back->GetGameObject();
    Anchor(backObject, {0.0f, 1.0f}, {0.5f, 0.5f});
    backObject.Transform().SetAnchoredPosition({84.0f, -84.0f});
    pages.back = &backObject;
    ButtonBinding::Bind(*back, [pages] {
        SoundsManager::PlayButtonPressSound();
        pages.Open(pages.list, "Menu_Title");
    });

    BuildList(*list, pages);
    BuildSettings(*settings);
    BuildStatistics(*statistics, pages);
    BuildDailyStatistics(*daily, pages);
    BuildFooter(*parts.footer, *popup);
    settings->SetActive(false);
    statistics->SetActive(false);
    daily->SetActive(false);
    backObject.SetActive(false);
}

const bool kRegistered =
    engine::ContentRegistry::Add([] { engine::Resources::Register("Popups/MenuPopup", BuildMenuPopup); });

}  // namespace
