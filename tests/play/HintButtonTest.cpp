#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "platform/engine/Button.h"
#include "play/BoardTestSupport.h"
#include "play/HintButton.h"
#include "play/ScaleAnim.h"

namespace {

// The hint button's idle pulse on the real gameplay scene, with the default idle time of 10 s
// and the tutorial off. Times are counted in frames of 1/60 s from the moment that matters.
class HintButtonTest : public play_test::BoardTest {
protected:
    static constexpr int kIdleFrames = 600;  // "hint_animate_time" 10 s

    void SetUp() override {
        BoardTest::SetUp();
        OpenLevel("crane,zeazz", {{"show_intereactive_tutorial", false}});
        DataManager::UpdateHints(5, true);
        // The scene went live before its entry animation: the first check runs from then.
        Step(kIdleFrames - 1 - kEntryFrames - 1);
    }
    static HintButton& Hint() { return *Board().hintButton; }
    static bool Pulsing() { return Hint().scaleAnim->IsAnimating(); }
    static void PressHint() { Hint().GetComponent<engine::Button>()->Click(); }
};

TEST_F(HintButtonTest, PulsesAfterTheIdleTimeAndShowsTheCount) {
    EXPECT_EQ(Hint().text->GetText(), std::to_string(DataManager::GetHints()));
    EXPECT_FALSE(Pulsing());
    Step(2);
    EXPECT_TRUE(Pulsing());
    Step(9);  // a quarter of a second up, and on
    EXPECT_GT(Hint().GetGameObject().Transform().LocalScale().x, 1.0f);
}

TEST_F(HintButtonTest, LettersAndDeleteLeaveTheTimerAlone) {
    Type("CR");
    Delete();
    Step(2);
    EXPECT_TRUE(Pulsing());
}

TEST_F(HintButtonTest, EnterStopsThePulseAndARejectedWordKeepsItStopped) {
    Step(20);
    ASSERT_TRUE(Pulsing());
    Type("ZZZZZ");  // not a word
    Enter();
    EXPECT_FALSE(Pulsing());
    EXPECT_EQ(Hint().GetGameObject().Transform().LocalScale(), engine::Vector3::One());
    Step(2 * kIdleFrames);
    EXPECT_FALSE(Pulsing());
    // The next hint starts it again.
    PressHint();
    Step(kIdleFrames - 1);
    EXPECT_FALSE(Pulsing());
    Step(2);
    EXPECT_TRUE(Pulsing());
}

TEST_F(HintButtonTest, AScoredRowRestartsTheTimerWhenItIsReported) {
    Type("ZEAZZ");
    Enter();
    Step(98);  // the row is reported 1.62 s after it is scored, in the 98th frame
    Step(kIdleFrames - 2);
    EXPECT_FALSE(Pulsing());
    Step(3);
    EXPECT_TRUE(Pulsing());
}

TEST_F(HintButtonTest, TheEndOfTheLevelDropsTheTimer) {
    Guess("CRANE");
    Step(2 * kIdleFrames);
    EXPECT_FALSE(Pulsing());
}

}  // namespace
