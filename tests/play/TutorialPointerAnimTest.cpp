#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "play/TutorialPointerAnim.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class TutorialPointerAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* overlay = GameObject::Create("Overlay");
        hand = GameObject::Create("Hand", overlay);
        hand->SetActive(false);
        caption = GameObject::Create("Caption", overlay);
        caption->SetActive(false);
        pointer = overlay->AddComponent<TutorialPointerAnim>();
        pointer->pointer = hand;
        pointer->captionRoot = caption;
        pointer->caption = caption->AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) {
            GameObject* key = GameObject::Create("Key" + std::to_string(i));
            key->Transform().SetSizeDelta({100.0f, 100.0f});
            key->Transform().SetPosition({200.0f + 300.0f * i, 500.0f});
            targets.push_back({key, std::string(1, static_cast<char>('A' + i))});
        }
        pointer->targetsProvider = [this] { return targets; };
        Step();
    }
    Vector2 Hand() const { return hand->Transform().Position(); }

    GameObject* hand = nullptr;
    GameObject* caption = nullptr;
    TutorialPointerAnim* pointer = nullptr;
    std::vector<TutorialPointerAnim::Target> targets;
};

TEST_F(TutorialPointerAnimTest, TheHandTapsEachTargetInTurnAndSpellsTheWord) {
    pointer->PlayAnim();
    EXPECT_FALSE(hand->ActiveSelf());  // it appears once the targets are laid out
    Step();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(Hand(), (Vector2{200.0f, 500.0f}));
    EXPECT_EQ(pointer->CurrentTarget(), 0);
    EXPECT_EQ(pointer->caption->GetText(), "<color=#6A58EAFF>A</color> B C");
    // A tap and a rest on the first, then the move to the second.
    Step(1, TutorialPointerAnim::kTapTime * 2.0f + TutorialPointerAnim::kHoldTime);
    Step(1, TutorialPointerAnim::kMoveTime);
    EXPECT_EQ(pointer->CurrentTarget(), 1);
    EXPECT_NEAR(Hand().x, 500.0f, 0.01f);
    EXPECT_EQ(pointer->caption->GetText(), "A <color=#6A58EAFF>B</color> C");
    pointer->StopAnim();
    EXPECT_FALSE(pointer->IsAnimating());
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(caption->ActiveSelf());
}

TEST_F(TutorialPointerAnimTest, ASleepingGamesHandRestsAfterItsRoundUntilInputWakesIt) {
    pointer->PlayAnim();
    Step(static_cast<int>(engine::Idle::kSleepAfterSeconds * 60));
    ASSERT_TRUE(engine::Idle::Asleep());
    Step(4 * 60);  // longer than a round of three taps
    const Vector2 rest = Hand();
    const uint64_t changes = engine::RectTransform::ChangeCount();
    Step(4 * 60);
    EXPECT_EQ(engine::RectTransform::ChangeCount(), changes) << "the hand holds still";
    EXPECT_EQ(pointer->CurrentTarget(), -1) << "at the end of its round";
    EXPECT_TRUE(hand->ActiveSelf());

    engine::Input::QueueTap({1.0f, 1.0f});
    Step(60);
    EXPECT_NE(Hand(), rest) << "awake, it goes on";
    EXPECT_GE(pointer->CurrentTarget(), 0);
}

TEST_F(TutorialPointerAnimTest, NothingToPointAtShowsNothing) {
    targets.clear();
    pointer->PlayAnim();
    Step(3);
    EXPECT_FALSE(pointer->IsAnimating());
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
