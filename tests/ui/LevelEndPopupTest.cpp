#include "ui/LevelEndPopup.h"

#include <gtest/gtest.h>

#include "data/DynamicDatabaseManager.h"
#include "data/LevelManager.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Scene.h"
#include "services/SceneSwitcher.h"
#include "ui/GamePopupsFixture.h"
#include "ui/LevelCompletePopup.h"
#include "ui/LevelFailPopup.h"

namespace {

constexpr const char* kContinue = "Panel/Footer/ContinueButton";

class LevelEndPopupTest : public ui_test::GamePopupsTest {
protected:
    void SetUp() override {
        GamePopupsTest::SetUp();
        engine::SceneManager::Register(SceneSwitcher::mapScene, [](engine::Scene&) {});
        levels = LevelManager::Instance();
        Step(1, kFrame);
    }
    // The level to play (level 1), won in `guesses`.
    void WinLevel(int guesses) {
        engine::KeyValueStore::SetString("guessing_word_en", "crane");
        levels->SetData();
        levels->CompleteCurrentLevel(guesses);
    }
    LevelManager* levels = nullptr;
};

TEST_F(LevelEndPopupTest, TheCompletePopupShowsTheRewardAndTheBonusForTheGuessesLeft) {
    struct Case {
        int guesses;
        const char* bonus;
        const char* praise;
        const char* stars;
    };
    for (const Case& c : {Case{3, "+30", "Excellent!", "star_filled"}, Case{6, "+0", "Phew, just in time!", "star_empty"}}) {
        SCOPED_TRACE(c.guesses);
        WinLevel(c.guesses);
        engine::Ref<LevelCompletePopup> popup = Show<LevelCompletePopup>("LevelCompletePopup");
        Settle();
        EXPECT_EQ(popup->rewardCoinsText->GetText(), "+50");
        EXPECT_EQ(popup->bonusCoinsText->GetText(), c.bonus);
        EXPECT_EQ(TextAt(*popup, "Panel/Body/Praise/Text"), c.praise);
        EXPECT_EQ(TextAt(*popup, "Panel/Body/GuessesUsed/Text"), "Guesses: " + std::to_string(c.guesses) + "/6");
        EXPECT_EQ(Part(*popup, "Panel/Body/Star3")->GetComponent<engine::Image>()->Sprite(), c.stars);
        popup->OnClosePressed();
        Settle();
    }
}

TEST_F(LevelEndPopupTest, TheFailedPopupShowsTheWordInCapitals) {
    l10n::LocalizationManager::SetCurrentLanguage("de");
    engine::KeyValueStore::SetString("guessing_word_de", "ärger");
    levels->SetData();
    LevelFailPopup* popup = Show<LevelFailPopup>("LevelFailedPopup");
    Settle();
    EXPECT_EQ(popup->correctWordText->GetText(), "ÄRGER");
}

TEST_F(LevelEndPopupTest, TheCoinCounterFadesInWithThePopupAndOutAsItHides) {
    WinLevel(3);
    engine::Ref<LevelCompletePopup> popup = Show<LevelCompletePopup>("LevelCompletePopup");
    auto* meter = popup->coinsMeter->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(meter->Alpha(), 0.0f);
    Settle();
    EXPECT_FLOAT_EQ(meter->Alpha(), 1.0f);
    // The counter goes with the popup: follow it through a handle, never a pointer kept across frames.
    engine::Ref<engine::CanvasGroup> fading(meter);
    popup->OnClosePressed();
    float lastAlpha = 1.0f;
    for (int i = 0; i < 60 && fading != nullptr; ++i) {
        lastAlpha = fading->Alpha();
        Step(1, kFrame);
    }
    EXPECT_LT(lastAlpha, 0.5f);  // it faded while the popup hid
    EXPECT_EQ(fading, nullptr);
}

TEST_F(LevelEndPopupTest, ContinuePressedTwiceLoadsTheMapOnceWithOneSound) {
    WinLevel(3);
    int loads = 0;
    auto loading = SceneSwitcher::OnLoadNewScene().Subscribe([&] { ++loads; });
    LevelCompletePopup* popup = Show<LevelCompletePopup>("LevelCompletePopup");
    Settle();
    const int soundsBefore = audio.Count("button_press");
    // Two taps in one frame: the scene changes at the end of it.
    const engine::Vector2 button = Part(*popup, kContinue)->Transform().Position();
    engine::Input::QueueTap(button);
    engine::Input::QueueTap(button);
    Step(1, kFrame);
    EXPECT_EQ(loads, 1);
    // One from the press; one more as the popup manager closes what is open when the map has
    // loaded. The second press adds none.
    EXPECT_EQ(audio.Count("button_press") - soundsBefore, 2);
    Step(2, kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), SceneSwitcher::mapScene);
}

}  // namespace
