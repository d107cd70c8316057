#include "ui/MoveRectYAnim.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class MoveRectYAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("play");
        object->Transform().SetAnchoredPosition({5, 100});
        bob = object->AddComponent<MoveRectYAnim>();
        bob->moveMagnitude = 30.0f;
        bob->loops = 2;
        bob->loopType = tween::LoopType::kYoyo;
        bob->startingEase = tween::Ease::kLinear;
        bob->repeatInterval = 2;
    }
    float Y() const { return object->Transform().AnchoredPosition().y; }

    GameObject* object = nullptr;
    MoveRectYAnim* bob = nullptr;
};

TEST_F(MoveRectYAnimTest, BobsNowAndEveryIntervalWithTheCallbackAtOnce) {
    int calls = 0;
    bob->Play([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Step(2, 0.25f);
    EXPECT_NEAR(Y(), 130.0f, 1e-4f);
    Step(2, 0.25f);
    EXPECT_NEAR(Y(), 100.0f, 1e-4f);
    EXPECT_EQ(bob->defaultPos, 100.0f);
    Step(6, 0.25f);  // 2.5: the repeat is at its top
    EXPECT_NEAR(Y(), 130.0f, 1e-4f);
}

TEST_F(MoveRectYAnimTest, StopCancelsTheRepeatsButLetsTheRunningBobFinish) {
    bob->Play(nullptr);
    Step(9, 0.25f);  // 2.25: the second bob is under way
    int calls = 0;
    bob->Stop([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Step(1, 0.25f);
    EXPECT_NEAR(Y(), 130.0f, 1e-4f);
    Step(2, 0.25f);
    EXPECT_NEAR(Y(), 100.0f, 1e-4f);
    Step(12, 0.25f);  // past 4.0: no third bob
    EXPECT_NEAR(Y(), 100.0f, 1e-4f);
}

TEST_F(MoveRectYAnimTest, WithoutAnIntervalItBobsOnce) {
    bob->repeatInterval = 0;
    bob->Play(nullptr);
    Step(2, 0.25f);
    EXPECT_NEAR(Y(), 130.0f, 1e-4f);
    Step(8, 0.25f);  // 2.5: where a repeat would be at its top
    EXPECT_NEAR(Y(), 100.0f, 1e-4f);
}

}  // namespace
