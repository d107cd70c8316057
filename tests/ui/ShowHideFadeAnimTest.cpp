#include "ui/ShowHideFadeAnim.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ShowHideFadeAnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("hint");
        image = object->AddComponent<Image>();
        anim = object->AddComponent<ShowHideFadeAnim>();
        anim->startingEase = tween::Ease::kLinear;
        anim->endingEase = tween::Ease::kLinear;
    }

    GameObject* object = nullptr;
    Image* image = nullptr;
    ShowHideFadeAnim* anim = nullptr;
};

TEST_F(ShowHideFadeAnimTest, StopFadesOutThenCallsBackThenDeactivates) {
    bool activeInCallback = false;
    anim->Stop([&] { activeInCallback = object->ActiveSelf(); });
    Step(2, 0.125f);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(object->ActiveSelf());
    Step(2, 0.125f);
    EXPECT_TRUE(activeInCallback);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(image->Alpha(), 0.0f);
}

TEST_F(ShowHideFadeAnimTest, PlayReactivatesAndFadesInFromZero) {
    object->SetActive(false);
    image->SetAlpha(0.7f);
    int shown = 0;
    anim->Play([&] { ++shown; });
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(image->Alpha(), 0.0f);
    Step(2, 0.125f);
    EXPECT_NEAR(image->Alpha(), 0.5f, 1e-5f);
    Step(2, 0.125f);
    EXPECT_EQ(image->Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);
}

TEST_F(ShowHideFadeAnimTest, PlayDuringAHideKeepsTheObjectActive) {
    anim->Stop(nullptr);
    Step(2, 0.125f);
    anim->Play(nullptr);
    Step(8, 0.125f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(image->Alpha(), 1.0f);
}

TEST_F(ShowHideFadeAnimTest, StopInstantIsTransparentButActive) {
    anim->StopInstant();
    EXPECT_EQ(image->Alpha(), 0.0f);
    EXPECT_TRUE(object->ActiveSelf());
}

}  // namespace
