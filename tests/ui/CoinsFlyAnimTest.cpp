#include "ui/CoinsFlyAnim.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "ui/FlyingCoin.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary

class CoinsFlyAnimTest : public ui_test::UiTest {
protected:
    void Build(int coinCount) {
        GameObject* root = GameObject::Create("Popup");
        GameObject* target = GameObject::Create("Counter", root);
        target->Transform().SetAnchoredPosition({-300.0f, 800.0f});
        counter = target->AddComponent<engine::Text>();
        counter->SetText("100");
        fly = root->AddComponent<CoinsFlyAnim>();
        fly->targetTransform = target;
        fly->coinsText = counter;
        for (int i = 0; i < coinCount; ++i) {
            GameObject* coin = GameObject::Create("Coin" + std::to_string(i), root);
            coin->Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            fly->coins.emplace_back(coin->AddComponent<FlyingCoin>());
            coin->SetActive(false);
        }
    }
    // Steps to `seconds` after the start of the test's flight.
    void StepTo(double seconds) {
        const int frame = static_cast<int>(seconds / kFrame + 0.5);
        Step(frame - frames_, kFrame);
        frames_ = frame;
    }
    int CoinsActive() const {
        int n = 0;
        for (const auto& coin : fly->coins) {
            n += coin->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    CoinsFlyAnim* fly = nullptr;
    engine::Text* counter = nullptr;

private:
    int frames_ = 0;
};

TEST_F(CoinsFlyAnimTest, CoinsPopInToTheirOwnScaleAfterTheDelay) {
    Build(3);
    fly->ShowCoins(0.4f);
    EXPECT_EQ(CoinsActive(), 3);
    StepTo(0.35);
    EXPECT_FLOAT_EQ(fly->coins[0]->GetRectTransform().LocalScale().x, 0.0f);
    StepTo(0.55);
    EXPECT_NEAR(fly->coins[0]->GetRectTransform().LocalScale().x, 0.25f, 0.02f);  // halfway through 0.3 s
    StepTo(0.8);
    EXPECT_FLOAT_EQ(fly->coins[2]->GetRectTransform().LocalScale().x, 0.5f);
}

TEST_F(CoinsFlyAnimTest, TheCounterStepsByOneCoinsWorthAtEveryArrival) {
    Build(8);
    fly->ShowCoins(0.0f);
    int completions = 0;
    fly->PlayAnim(100, 150, [&] { ++completions; });
    // 150 / 8 coins = 18 each; coin i leaves at 0.1 i and lands 0.75 s later.
    for (int i = 0; i < 8; ++i) {
        StepTo(0.80 + 0.1 * i);
        EXPECT_EQ(counter->GetText(), std::to_string(100 + 18 * (i + 1))) << "after coin " << i;
        EXPECT_EQ(CoinsActive(), 7 - i);
        EXPECT_EQ(completions, i == 7 ? 1 : 0);
    }
    EXPECT_EQ(counter->GetText(), "244");  // below the true total: the caller's completion sets it right
    EXPECT_EQ(audio.Count("coin_added"), 8);
    const engine::Vector2 landed = fly->coins[7]->GetRectTransform().Position();
    const engine::Vector2 target = fly->targetTransform->Transform().Position();
    EXPECT_NEAR(landed.x, target.x, 0.01f);
    EXPECT_NEAR(landed.y, target.y, 0.01f);
}

TEST_F(CoinsFlyAnimTest, AnAwardSmallerThanTheCoinsCountsNothingUntilTheEnd) {
    Build(8);
    fly->ShowCoins(0.0f);
    int completions = 0;
    fly->PlayAnim(100, 5, [&] { ++completions; });
    StepTo(1.0);
    EXPECT_EQ(counter->GetText(), "100");
    StepTo(1.6);
    EXPECT_EQ(completions, 1);
}

TEST_F(CoinsFlyAnimTest, WithoutCoinsTheAwardCompletesAtOnce) {
    Build(0);
    int completions = 0;
    fly->PlayAnim(100, 150, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
}

}  // namespace
