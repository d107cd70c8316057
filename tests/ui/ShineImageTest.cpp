#include "ui/ShineImage.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ShineImageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("badge");
        image = object->AddComponent<Image>();
        shine = object->AddComponent<ShineImage>();
        shine->shineMinRange = 0.2f;
        shine->shineWidth = 0.3f;
        shine->Init(1.5f, 3.0f);  // a sweep of 0.5 s every 3 s
    }
    float Location() const { return image->MaterialFloat(ShineImage::LOCATION); }

    GameObject* object = nullptr;
    Image* image = nullptr;
    ShineImage* shine = nullptr;
};

TEST_F(ShineImageTest, StartSetsTheBandAndPlaysOnlyWhenAskedTo) {
    Step(1, 0.25f);
    EXPECT_EQ(Location(), 0.2f);
    EXPECT_EQ(image->MaterialFloat(ShineImage::WIDTH), 0.3f);
    Step(4, 0.25f);
    EXPECT_EQ(Location(), 0.2f);
}

TEST_F(ShineImageTest, SweepsInAThirdOfTheShiningTimeAndRepeats) {
    shine->playAtLaunch = true;
    Step(1, 0.25f);  // started and played: the sweep counts from the next frame
    Step(1, 0.25f);
    EXPECT_NEAR(Location(), 0.6f, 1e-5f);
    Step(1, 0.25f);
    EXPECT_EQ(Location(), 0.2f);  // done: back to the start of the range
    Step(11, 0.25f);              // 3.5 s: the repeat, made 3 s after the first, half way
    EXPECT_NEAR(Location(), 0.6f, 1e-5f);
}

TEST_F(ShineImageTest, StopShineCancelsTheRepeatsAndTheRunningSweepEndsOnItsOwn) {
    Step(1, 0.25f);
    shine->PlayShine();
    Step(1, 0.25f);
    shine->StopShine();
    EXPECT_EQ(Location(), 0.0f);
    Step(1, 0.25f);
    EXPECT_EQ(Location(), 0.2f);  // the sweep finished and reset itself
    Step(16, 0.25f);
    EXPECT_EQ(Location(), 0.2f);
}

}  // namespace
