#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "play/ScaleAnim.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class ScaleAnimTest : public testing_support::EngineTest {};

TEST_F(ScaleAnimTest, ThePulseReturnsToTheScaleItFound) {
    GameObject* button = GameObject::Create("Button");
    button->Transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    auto* pulse = button->AddComponent<ScaleAnim>();
    Step();
    pulse->PlayAnim();
    Step(2, 0.125f);  // the whole way up in 0.25 s
    EXPECT_NEAR(button->Transform().LocalScale().x, 0.84f, 1e-5f);
    pulse->PlayAnim();  // already playing: no restart
    Step(1, 0.125f);
    EXPECT_NEAR(button->Transform().LocalScale().x, 0.82f, 1e-5f);
    pulse->StopAnim();
    EXPECT_FALSE(pulse->IsAnimating());
    EXPECT_EQ(button->Transform().LocalScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));
    Step(4, 0.125f);
    EXPECT_EQ(button->Transform().LocalScale(), (engine::Vector3{0.8f, 0.8f, 1.0f}));
}

}  // namespace
