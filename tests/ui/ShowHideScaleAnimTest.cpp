#include "ui/ShowHideScaleAnim.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ShowHideScaleAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("panel");
        anim = object->AddComponent<ShowHideScaleAnim>();
    }
    float Scale() const { return object->Transform().LocalScale().x; }

    GameObject* object = nullptr;
    ShowHideScaleAnim* anim = nullptr;
};

TEST_F(ShowHideScaleAnimTest, StopTwiceTweensOnceAndRunsBothCallbacks) {
    std::string log;
    anim->Stop([&] { log += "first;"; });
    Step(1, 0.1f);
    anim->Stop([&] { log += "second;"; });
    EXPECT_EQ(log, "second;");  // at once: it is already hiding
    Step(4, 0.1f);
    EXPECT_EQ(log, "second;first;");
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(tween::Tweens::IsTweening(object));
}

TEST_F(ShowHideScaleAnimTest, PlayScalesFromTheStartingScaleToTheTarget) {
    anim->startingScale = 0.5f;
    anim->targetScale = 2.0f;
    anim->startingEase = tween::Ease::kLinear;
    anim->Play(nullptr);
    EXPECT_EQ(Scale(), 0.5f);
    Step(2, 0.125f);
    EXPECT_NEAR(Scale(), 1.25f, 1e-5f);
    Step(2, 0.125f);
    EXPECT_EQ(object->Transform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(anim->CurrentAnimState(), TweenAnim::AnimState::kShowing);
}

TEST_F(ShowHideScaleAnimTest, ShowingDuringAHideTakesOver) {
    int hidden = 0;
    anim->Stop([&] { ++hidden; });
    Step(2, 0.1f);
    anim->Play(nullptr);
    Step(10, 0.1f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(hidden, 0);  // the hide was replaced, not finished
    anim->StopInstant();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(anim->CurrentAnimState(), TweenAnim::AnimState::kHiding);
}

}  // namespace
