#include "ui/WelcomeBackPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DailyRewardController.h"
#include "data/DataManager.h"
#include "platform/engine/KeyValueStore.h"
#include "ui/GamePopupsFixture.h"

namespace {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary
constexpr const char* kClaim = "Panel/Body/ClaimGroup";
constexpr const char* kCounter = "CoinsArea/CoinsMeter/Amount/Text";

class WelcomeBackPopupTest : public ui_test::GamePopupsTest {
protected:
    void SetUp() override {
        GamePopupsTest::SetUp();
        engine::KeyValueStore::SetInt("coins", 100);
        popup = Show<WelcomeBackPopup>("WelcomeBackPopup");
        Step(30, kStep);  // in, and the status known
    }
    bool Shown(const std::string& path) const { return Part(*popup, path)->ActiveSelf(); }
    // Steps to `seconds` after the claim.
    void StepTo(double seconds) {
        const int frame = static_cast<int>(seconds / kStep + 0.5);
        Step(frame - frames_, kStep);
        frames_ = frame;
    }

    engine::Ref<WelcomeBackPopup> popup;

private:
    int frames_ = 0;
};

TEST_F(WelcomeBackPopupTest, AReadyRewardShowsTheClaimButtonAndTheTitleWithoutColons) {
    EXPECT_TRUE(Shown(kClaim));
    EXPECT_FALSE(Shown("Panel/Body/Timer"));
    EXPECT_FALSE(Shown("Panel/Body/NextReward"));
    EXPECT_EQ(TextAt(*popup, "Panel/Body/Subtitle"), "Daily Reward");
    EXPECT_EQ(TextAt(*popup, kCounter), "100");
}

TEST_F(WelcomeBackPopupTest, AClaimStoresTheCoinsAtOnceAndTheCounterCountsUpWithTheCoins) {
    std::vector<int32_t> updates;
    auto updated = DataManager::OnCoinsUpdated().Subscribe([&](int32_t coins) { updates.push_back(coins); });
    Click(*popup, kClaim);
    Click(*popup, kClaim);  // a second press grants nothing
    EXPECT_EQ(DataManager::GetCoins(), 250);
    EXPECT_FALSE(DailyRewardController::Instance()->IsRewardReady());
    EXPECT_TRUE(updates.empty());  // silent: the counters follow the coins
    EXPECT_EQ(audio.Count("daily_reward"), 1);

    // The button shrinks for 0.5 s, then coin i lands 0.75 + 0.1 i s later, each worth 150 / 8.
    StepTo(1.20);
    EXPECT_EQ(TextAt(*popup, kCounter), "100");
    StepTo(1.30);
    EXPECT_EQ(TextAt(*popup, kCounter), "118");
    StepTo(1.90);
    EXPECT_EQ(TextAt(*popup, kCounter), "226");
    StepTo(2.00);  // the last coin is in: the true total
    EXPECT_EQ(TextAt(*popup, kCounter), "250");
    EXPECT_EQ(updates, (std::vector<int32_t>{250}));
    EXPECT_EQ(audio.Count("coin_added"), 8);

    StepTo(2.20);  // the status again: now the countdown
    EXPECT_FALSE(Shown(kClaim));
    EXPECT_TRUE(Shown("Panel/Body/Timer"));
    EXPECT_TRUE(Shown("Panel/Body/ComeBackTomorrow"));
    EXPECT_EQ(DataManager::GetCoins(), 250);
}

TEST_F(WelcomeBackPopupTest, ClosedDuringTheFlightTheCountersStillReachTheTrueTotal) {
    std::vector<int32_t> updates;
    auto updated = DataManager::OnCoinsUpdated().Subscribe([&](int32_t coins) { updates.push_back(coins); });
    Click(*popup, kClaim);
    StepTo(1.0);
    popup->OnClosePressed();
    StepTo(3.0);
    EXPECT_FALSE(popup);
    EXPECT_EQ(updates, (std::vector<int32_t>{250}));
    EXPECT_EQ(DataManager::GetCoins(), 250);
}

TEST_F(WelcomeBackPopupTest, AClaimedRewardShowsTheCountdownWhenOpenedAgain) {
    Click(*popup, kClaim);
    StepTo(3.0);
    popup->OnClosePressed();
    StepTo(4.0);
    popup = Show<WelcomeBackPopup>("WelcomeBackPopup");
    StepTo(4.5);
    EXPECT_FALSE(Shown(kClaim));
    EXPECT_TRUE(Shown("Panel/Body/Timer"));
    EXPECT_NE(TextAt(*popup, "Panel/Body/Timer"), "");
    Click(*popup, kClaim);  // not ready: nothing is paid
    EXPECT_EQ(DataManager::GetCoins(), 250);
}

}  // namespace
