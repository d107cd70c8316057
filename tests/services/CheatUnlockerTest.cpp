#include "services/CheatUnlocker.h"

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector2;

constexpr float kW = 1080.0f;
constexpr float kH = 1920.0f;

TEST(CheatTapSideTest, NineRegionsWithStrictBounds) {
    struct Case {
        Vector2 at;
        ScreenSide side;
    };
    const Case cases[] = {
        {{10, 1900}, ScreenSide::kTopLeft},
        {{540, 1900}, ScreenSide::kTopCenter},
        {{1070, 1900}, ScreenSide::kTopRight},
        {{10, 960}, ScreenSide::kMiddleLeft},
        {{540, 960}, ScreenSide::kMiddleCenter},
        {{1070, 960}, ScreenSide::kMiddleRight},
        {{10, 10}, ScreenSide::kBottomLeft},
        {{540, 10}, ScreenSide::kBottomCenter},
        {{1070, 10}, ScreenSide::kBottomRight},
        {{0.15f * kW, 10}, ScreenSide::kNone},             // exactly on the left bound
        {{0.15f * kW - 0.5f, 10}, ScreenSide::kBottomLeft},  // just inside it
        {{0.425f * kW, 960}, ScreenSide::kNone},
        {{0.575f * kW, 960}, ScreenSide::kNone},
        {{0.85f * kW, 1900}, ScreenSide::kNone},
        {{1070, 0.85f * kH}, ScreenSide::kNone},
        {{1070, 0.15f * kH}, ScreenSide::kNone},
        {{300, 960}, ScreenSide::kNone},  // between the columns
        {{540, 500}, ScreenSide::kNone},  // between the rows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheatUnlocker::GetTapSide(c.at, kW, kH), c.side) << c.at.x << ", " << c.at.y;
    }
}

class CheatUnlockerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentRegistry::RegisterAll();
        unlocker = engine::GameObject::Create("Cheats")->AddComponent<CheatUnlocker>();
        unlocker->unlockSeq = {{ScreenSide::kTopLeft, 3}, {ScreenSide::kBottomRight, 2}};
        unlocker->AllPasswords = {"Open-Sesame"};
        subscriptions.push_back(unlocker->OnCheatSuccess.Subscribe([this] { events.push_back("success"); }));
        subscriptions.push_back(unlocker->OnCheatSuccessWithPassword.Subscribe(
            [this](const std::string& p) { events.push_back("password " + p); }));
        subscriptions.push_back(
            unlocker->OnCheatFailed.Subscribe([this](const std::string& why) { events.push_back("failed " + why); }));
        Step();
    }
    static void Tap(Vector2 at) {
        engine::Input::QueueTap(at);
        Step();
    }
    void TapSequence() {
        for (int i = 0; i < 3; ++i) {
            Tap({20, 1900});
        }
        Tap({1060, 20});
        Tap({1060, 20});
    }
    engine::Button* PromptButton(const std::string& name) const {
        return unlocker->Prompt()->Find("Background/" + name)->GetComponent<engine::Button>();
    }
    engine::InputField* PasswordField() const {
        return unlocker->Prompt()->Find("Background/PasswordInputField")->GetComponent<engine::InputField>();
    }

    CheatUnlocker* unlocker = nullptr;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> events;
};

TEST_F(CheatUnlockerTest, TheFifthMatchingTapOpensThePrompt) {
    for (int i = 0; i < 3; ++i) {
        Tap({20, 1900});
    }
    Tap({1060, 20});
    EXPECT_EQ(unlocker->Prompt(), nullptr);
    Tap({1060, 20});
    ASSERT_NE(unlocker->Prompt(), nullptr);
    EXPECT_TRUE(unlocker->isSeqMet);
    EXPECT_TRUE(events.empty());
    Tap({20, 1900});  // taps are ignored while the prompt is open
    EXPECT_TRUE(events.empty());
}

TEST_F(CheatUnlockerTest, AWrongTapStartsOver) {
    Tap({20, 1900});
    Tap({20, 1900});
    Tap({540, 960});  // the middle of the screen
    EXPECT_EQ(events, std::vector<std::string>{"failed Wrong Sequence. Try again."});
    EXPECT_EQ(unlocker->currentIndex, 0);
    EXPECT_EQ(unlocker->currentTapCount, 0);
    Tap({1060, 20});
    Tap({1060, 20});
    EXPECT_EQ(unlocker->Prompt(), nullptr);  // the earlier taps no longer count
    TapSequence();
    EXPECT_NE(unlocker->Prompt(), nullptr);
}

TEST_F(CheatUnlockerTest, OnlyTheExactPasswordUnlocksAndItNeverShows) {
    TapSequence();
    ASSERT_NE(unlocker->Prompt(), nullptr);
    PasswordField()->SetText("open-sesame");
    PromptButton("OkButton")->Click();
    EXPECT_EQ(events, std::vector<std::string>{"failed Wrong Password."});
    ASSERT_NE(unlocker->Prompt(), nullptr);  // stays open for another try

    PasswordField()->SetText("Open-Sesame");
    const auto* shown = unlocker->Prompt()->Find("Background/PasswordInputField/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(shown->GetText().find("Sesame"), std::string::npos);
    PromptButton("OkButton")->Click();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"failed Wrong Password.", "success", "password Open-Sesame"}));
    EXPECT_EQ(unlocker->Prompt(), nullptr);
    EXPECT_FALSE(unlocker->isSeqMet);
    EXPECT_EQ(unlocker->currentIndex, 0);
}

TEST_F(CheatUnlockerTest, CancelClosesThePromptAndWatchingStartsAgain) {
    TapSequence();
    ASSERT_NE(unlocker->Prompt(), nullptr);
    PromptButton("CancelButton")->Click();
    Step();
    EXPECT_EQ(unlocker->Prompt(), nullptr);
    EXPECT_TRUE(unlocker->isActive);
    TapSequence();
    EXPECT_NE(unlocker->Prompt(), nullptr);
}

TEST_F(CheatUnlockerTest, WithoutASequenceOrPasswordsOrListenersNothingOpens) {
    unlocker->unlockSeq.clear();
    Tap({20, 1900});
    EXPECT_EQ(events, std::vector<std::string>{"failed Wrong Sequence. Try again."});

    unlocker->unlockSeq = {{ScreenSide::kTopLeft, 1}};
    unlocker->AllPasswords.clear();
    Tap({20, 1900});
    EXPECT_EQ(unlocker->Prompt(), nullptr);

    unlocker->AllPasswords = {"x"};
    subscriptions.clear();
    Tap({20, 1900});
    EXPECT_EQ(unlocker->Prompt(), nullptr);
}

TEST_F(CheatUnlockerTest, ResetKeepsOrClearsTheProgressAsAsked) {
    Tap({20, 1900});
    unlocker->Reset(false);
    EXPECT_FALSE(unlocker->isActive);
    EXPECT_EQ(unlocker->currentTapCount, 1);  // an inactive reset keeps the count
    Tap({20, 1900});
    EXPECT_EQ(unlocker->currentTapCount, 1);  // and taps are not watched
    unlocker->Reset();
    EXPECT_EQ(unlocker->currentTapCount, 0);
    EXPECT_FALSE(unlocker->isActive);
    unlocker->GetGameObject().SetActive(false);
    unlocker->GetGameObject().SetActive(true);
    EXPECT_TRUE(unlocker->isActive);
}

}  // namespace
