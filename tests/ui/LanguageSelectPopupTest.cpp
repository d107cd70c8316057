#include "ui/LanguageSelectPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Image.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "ui/GamePopupsFixture.h"

namespace {

using l10n::LocalizationManager;

class LanguageSelectPopupTest : public ui_test::GamePopupsTest {
protected:
    static std::vector<std::string> Names(LanguageSelectPopup& popup) {
        std::vector<std::string> names;
        for (LanguageSelectButton* row : popup.Rows()) {
            names.push_back(row->text->GetText());
        }
        return names;
    }
    static std::vector<std::string> Pressable(LanguageSelectPopup& popup) {
        std::vector<std::string> codes;
        for (LanguageSelectButton* row : popup.Rows()) {
            if (row->GetComponent<engine::Button>()->Interactable()) {
                codes.push_back(row->languageCode);
            }
        }
        return codes;
    }
    static LanguageSelectButton* Row(LanguageSelectPopup& popup, const std::string& code) {
        for (LanguageSelectButton* row : popup.Rows()) {
            if (row->languageCode == code) {
                return row;
            }
        }
        return nullptr;
    }

    // A list whose view shows less than two rows, so that it can scroll, and that does not scale
    // in; fonts are given for English only.
    void RegisterSmallList() {
        engine::Resources::Register("Popups/SmallLanguageList", [](engine::GameObject& root) {
            auto* popup = root.AddComponent<LanguageSelectPopup>();
            engine::GameObject* panel = engine::GameObject::Create("Panel", &root);
            popup->transformsToAnimate = {engine::Ref<engine::GameObject>(panel)};
            engine::GameObject* viewport = engine::GameObject::Create("Viewport", &root);
            viewport->Transform().SetSizeDelta({800.0f, 200.0f});
            viewport->AddComponent<engine::Image>();
            auto* scroll = viewport->AddComponent<engine::ScrollRect>();
            scroll->SetViewport(viewport);
            engine::GameObject* rows = engine::GameObject::Create("Rows", viewport);
            rows->Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rows->Transform().SetPivot({0.5f, 1.0f});
            auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
            layout->SetChildControlHeight(false);
            layout->SetChildForceExpandHeight(false);
            rows->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
                engine::ContentSizeFitter::FitMode::kPreferredSize);
            scroll->SetContent(rows);
            popup->scrollRect = scroll;
            popup->rowsParent = rows;
            popup->rowTemplate = "LanguageSelectButton";
            popup->fontData = {{"en", "TestFont-English"}};
        });
    }
    // Opens the small list scrolled to its bottom and returns where it is 1.5 s later.
    float ScrollAfterOpening() {
        LanguageSelectPopup* popup = Show<LanguageSelectPopup>("SmallLanguageList");
        Step(1, kFrame);
        popup->scrollRect->SetVerticalNormalizedPosition(0.0f);
        Step(12, kFrame);
        return popup->scrollRect->VerticalNormalizedPosition();
    }
};

TEST_F(LanguageSelectPopupTest, EveryLanguageShowsItsOwnNameAndTheCurrentOneCannotBePressed) {
    LanguageSelectPopup* popup = Show<LanguageSelectPopup>("LanguageSelectPopup");
    Settle();
    EXPECT_EQ(Names(*popup),
              (std::vector<std::string>{"English", "Italiano", "Português", "Español", "Français", "Deutsch"}));
    EXPECT_EQ(Pressable(*popup), (std::vector<std::string>{"it", "pt", "es", "fr", "de"}));
}

TEST_F(LanguageSelectPopupTest, PressingARowSwitchesTheLanguageAndOnlyTheNewCurrentRowIsDisabled) {
    int updates = 0;
    auto updated = LanguageSelectPopup::OnLanguageUpdated().Subscribe([&] { ++updates; });
    engine::Ref<LanguageSelectPopup> popup = Show<LanguageSelectPopup>("LanguageSelectPopup");
    Settle();
    Row(*popup, "de")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Pressable(*popup), (std::vector<std::string>{"en", "it", "pt", "es", "fr"}));
    EXPECT_EQ(audio.Count("button_press"), 1);
    Settle();
    ASSERT_TRUE(popup);  // the list stays open
    EXPECT_FALSE(popup->IsRemoving());
    EXPECT_EQ(TextAt(*popup, "Panel/Header/Title"), "Sprache");  // its title follows the switch
}

TEST_F(LanguageSelectPopupTest, ALanguageSwitchedOffIsNotListed) {
    LocalizationManager::DisableLanguage("pt");
    LanguageSelectPopup* popup = Show<LanguageSelectPopup>("LanguageSelectPopup");
    Settle();
    EXPECT_EQ(Names(*popup), (std::vector<std::string>{"English", "Italiano", "Español", "Français", "Deutsch"}));
}

TEST_F(LanguageSelectPopupTest, ARowWhoseLanguageCannotBeMadeCurrentChangesNothing) {
    int updates = 0;
    auto updated = LanguageSelectPopup::OnLanguageUpdated().Subscribe([&] { ++updates; });
    LanguageSelectPopup* popup = Show<LanguageSelectPopup>("LanguageSelectPopup");
    Settle();
    LocalizationManager::DisableLanguage("fr");  // switched off while the list is open
    Row(*popup, "fr")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
    EXPECT_EQ(updates, 0);
}

TEST_F(LanguageSelectPopupTest, AListOpenedOnALanguageOfItsUpperHalfScrollsToTheTop) {
    RegisterSmallList();
    struct Case {
        const char* current;
        bool scrollsToTop;
    };
    // Six languages: positions 0 to 2 scroll to the top, 3 to 5 stay.
    for (const Case& c : {Case{"en", true}, Case{"pt", true}, Case{"es", false}, Case{"de", false}}) {
        SCOPED_TRACE(c.current);
        LocalizationManager::SetCurrentLanguage(c.current);
        EXPECT_FLOAT_EQ(ScrollAfterOpening(), c.scrollsToTop ? 1.0f : 0.0f);
        for (Popup* open : engine::GameObject::FindObjectsOfType<Popup>()) {
            engine::GameObject::Destroy(&open->GetGameObject());
        }
        Step(1, kFrame);
    }
}

TEST_F(LanguageSelectPopupTest, ALanguageWithoutItsOwnFontUsesTheFirstEntrysFont) {
    RegisterSmallList();
    LanguageSelectPopup* popup = Show<LanguageSelectPopup>("SmallLanguageList");
    Step(1, kFrame);
    EXPECT_EQ(Row(*popup, "en")->text->Font(), "TestFont-English");
    EXPECT_EQ(Row(*popup, "de")->text->Font(), "TestFont-English");
}

}  // namespace
