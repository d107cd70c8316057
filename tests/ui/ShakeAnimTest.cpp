#include "ui/ShakeAnim.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ShakeAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("reward");
        object->Transform().SetLocalScale({2, 2, 2});
        shake = object->AddComponent<ShakeAnim>();
    }
    float Scale() const { return object->Transform().LocalScale().x; }
    float Rotation() const { return object->Transform().LocalRotation(); }

    GameObject* object = nullptr;
    ShakeAnim* shake = nullptr;
};

TEST_F(ShakeAnimTest, AShakeSwingsAndSwellsForEightTenthsOfASecond) {
    shake->StartAnim();
    struct Expect {
        float rotation, scale;
    };
    const Expect expected[] = {
        {5.0f, 2.05f},    // 0.1
        {10.0f, 2.1f},    // 0.2
        {5.0f, 2.15f},    // 0.3
        {0.0f, 2.2f},     // 0.4: half way from 10 to -10, scale at its peak
        {-5.0f, 2.15f},   // 0.5
        {-10.0f, 2.1f},   // 0.6
        {-5.0f, 2.05f},   // 0.7
        {0.0f, 2.0f},     // 0.8
    };
    for (const Expect& e : expected) {
        Step(1, 0.1f);
        SCOPED_TRACE(Time::TimeSinceStart());
        EXPECT_NEAR(Rotation(), e.rotation, 1e-3f);
        EXPECT_NEAR(Scale(), e.scale, 1e-4f);
    }
}

TEST_F(ShakeAnimTest, RepeatsEveryTwoSecondsUntilStopped) {
    shake->StartAnim();
    Step(20, 0.1f);  // 2.0: the second shake begins
    EXPECT_NEAR(Rotation(), 0.0f, 1e-3f);
    Step(2, 0.1f);
    EXPECT_NEAR(Rotation(), 10.0f, 1e-3f);
    Step(20, 0.1f);  // 4.2: the third
    EXPECT_NEAR(Rotation(), 10.0f, 1e-3f);
    Step(1, 0.1f);
    shake->StopAnim();  // mid-shake: back at once
    EXPECT_EQ(Rotation(), 0.0f);
    EXPECT_EQ(object->Transform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(shake->isShaking);
    Step(40, 0.1f);
    EXPECT_EQ(Rotation(), 0.0f);
    EXPECT_EQ(Scale(), 2.0f);
}

TEST_F(ShakeAnimTest, DeactivationCancelsTheRepeatsButKeepsTheMark) {
    shake->StartAnim();
    Step(10, 0.1f);
    object->SetActive(false);
    object->SetActive(true);
    Step(12, 0.1f);  // 2.2: no second shake
    EXPECT_EQ(Rotation(), 0.0f);
    EXPECT_TRUE(shake->isShaking);
    shake->StartAnim();  // ignored while marked
    Step(2, 0.1f);
    EXPECT_EQ(Rotation(), 0.0f);
    shake->StopAnim();
    shake->StartAnim();
    Step(2, 0.1f);
    EXPECT_NEAR(Rotation(), 10.0f, 1e-3f);
}

}  // namespace
