#include "ui/EarnResourcesPopup.h"

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "platform/ads/AdOverlay.h"
#include "ui/EarnCoinsPopup.h"
#include "ui/EarnHintsPopup.h"
#include "ui/GamePopupsFixture.h"
#include "ui/MessagePopup.h"

namespace {

constexpr const char* kWatchButton = "Panel/Footer/WatchVideoButton";

class EarnResourcesPopupTest : public ui_test::GamePopupsTest {
protected:
    static AdOverlay* Overlay() {
        const auto overlays = engine::GameObject::FindObjectsOfType<AdOverlay>();
        return overlays.empty() ? nullptr : overlays.front();
    }
    static bool IsOpen(const engine::Ref<EarnResourcesPopup>& popup) { return popup && !popup->IsRemoving(); }
};

TEST_F(EarnResourcesPopupTest, AWatchedVideoPaysTheRewardOnceAndClosesThePopup) {
    StartAds(true);
    const int32_t coins = DataManager::GetCoins();
    engine::Ref<EarnResourcesPopup> popup = Show<EarnCoinsPopup>("EarnCoinsPopup");
    Settle();
    EXPECT_EQ(TextAt(*popup, "Panel/Body/Offer/Count/Text"), "100x");

    Click(*popup, kWatchButton);
    Step(1, kFrame);
    ASSERT_NE(Overlay(), nullptr);
    Step(8, kFrame);  // half the video
    EXPECT_EQ(DataManager::GetCoins(), coins);
    Overlay()->Close();  // closed early: the video still pays
    EXPECT_EQ(DataManager::GetCoins(), coins + 100);
    Settle();
    EXPECT_FALSE(popup);

    // The ad service keeps the last reward action: a later video closing must not pay again.
    Step(2, kFrame);
    AdService::ShowRewardedAd("rewarded-unit");
    Step(1, kFrame);
    ASSERT_NE(Overlay(), nullptr);
    Overlay()->Close();
    EXPECT_EQ(DataManager::GetCoins(), coins + 100);
}

TEST_F(EarnResourcesPopupTest, TheHintsPopupPaysHints) {
    StartAds(true);
    const int32_t hints = DataManager::GetHints();
    int updates = 0;
    auto updated = DataManager::OnHintsUpdated().Subscribe([&](int32_t) { ++updates; });
    engine::Ref<EarnResourcesPopup> popup = Show<EarnHintsPopup>("EarnHintsPopup");
    Settle();
    EXPECT_EQ(TextAt(*popup, "Panel/Body/Offer/Count/Text"), "5x");
    Click(*popup, kWatchButton);
    Step(1, kFrame);
    ASSERT_NE(Overlay(), nullptr);
    Overlay()->Close();
    EXPECT_EQ(DataManager::GetHints(), hints + 5);
    EXPECT_EQ(updates, 1);
}

TEST_F(EarnResourcesPopupTest, WithNoVideoAMessageSaysSoAndNothingIsPaid) {
    StartAds(false);
    const int32_t coins = DataManager::GetCoins();
    engine::Ref<EarnResourcesPopup> popup = Show<EarnCoinsPopup>("EarnCoinsPopup");
    Settle();
    Click(*popup, kWatchButton);
    Settle();
    const auto messages = engine::GameObject::FindObjectsOfType<MessagePopup>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front()->titleTexts.front()->GetText(), "Oh no!");
    EXPECT_EQ(messages.front()->messageText->GetText(), "No video is available right now. Please try again later.");
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_EQ(DataManager::GetCoins(), coins);
}

TEST_F(EarnResourcesPopupTest, AVideoThatFailsToShowPaysNothingAndLeavesThePopupUsable) {
    // An overlay template without its view: the service cannot display the video.
    engine::Resources::Register(AdService::kOverlayTemplate, [](engine::GameObject&) {});
    StartAds(true);
    const int32_t coins = DataManager::GetCoins();
    engine::Ref<EarnResourcesPopup> popup = Show<EarnCoinsPopup>("EarnCoinsPopup");
    Settle();
    Click(*popup, kWatchButton);
    EXPECT_TRUE(popup->IsWaitingForVideo());
    Step(2, kFrame);
    EXPECT_FALSE(popup->IsWaitingForVideo());
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_EQ(DataManager::GetCoins(), coins);

    PressBack();  // usable again: the back key closes it
    Settle();
    EXPECT_FALSE(popup);
}

TEST_F(EarnResourcesPopupTest, TheBackKeyDuringTheVideoKeepsThePopupForItsReward) {
    StartAds(true);
    const int32_t coins = DataManager::GetCoins();
    engine::Ref<EarnResourcesPopup> popup = Show<EarnCoinsPopup>("EarnCoinsPopup");
    Settle();
    Click(*popup, kWatchButton);
    Step(1, kFrame);
    PressBack();
    Settle();
    ASSERT_TRUE(IsOpen(popup));
    ASSERT_NE(Overlay(), nullptr);
    Overlay()->Close();
    EXPECT_EQ(DataManager::GetCoins(), coins + 100);
}

}  // namespace
