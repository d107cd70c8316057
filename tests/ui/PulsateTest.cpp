#include "ui/Pulsate.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class PulsateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("button");
        object->Transform().SetLocalScale({2, 2, 1});
        pulsate = object->AddComponent<Pulsate>();  // live and active: starts at once
    }
    float Scale() const { return object->Transform().LocalScale().x; }

    GameObject* object = nullptr;
    Pulsate* pulsate = nullptr;
};

TEST_F(PulsateTest, PulsesEndlesslyAroundTheRestingScale) {
    EXPECT_TRUE(pulsate->isAnimating);
    Step(2, 0.125f);
    EXPECT_NEAR(Scale(), 2.1f, 1e-5f);  // half way to 2.2
    Step(2, 0.125f);
    EXPECT_NEAR(Scale(), 2.2f, 1e-5f);
    EXPECT_NEAR(object->Transform().LocalScale().z, 1.1f, 1e-5f);
    Step(4, 0.125f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-5f);
    Step(40, 0.125f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-5f);
    EXPECT_TRUE(tween::Tweens::IsTweening(object));
}

TEST_F(PulsateTest, DeactivationRestoresTheScaleAndReactivationResumes) {
    Step(3, 0.125f);
    object->SetActive(false);
    EXPECT_EQ(object->Transform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(pulsate->isAnimating);
    Step(4, 0.125f);
    EXPECT_EQ(Scale(), 2.0f);
    object->SetActive(true);
    EXPECT_TRUE(pulsate->isAnimating);
    Step(2, 0.125f);
    EXPECT_NEAR(Scale(), 2.1f, 1e-5f);  // the same resting scale, not the one it was stopped at
}

TEST_F(PulsateTest, StartAndStopAreIdempotent) {
    pulsate->StartAnim();
    Step(4, 0.125f);
    EXPECT_NEAR(Scale(), 2.2f, 1e-5f);  // one pulse, not two stacked
    pulsate->StopAnim();
    pulsate->StopAnim();
    EXPECT_EQ(Scale(), 2.0f);
    EXPECT_FALSE(tween::Tweens::IsTweening(object));
}

TEST_F(PulsateTest, DestroyingTheComponentEndsThePulse) {
    Step(1, 0.125f);
    GameObject::Destroy(pulsate);
    const float scale = Scale();
    Step(4, 0.125f);
    EXPECT_EQ(Scale(), scale);
    EXPECT_FALSE(tween::Tweens::IsTweening(object));
}

}  // namespace
