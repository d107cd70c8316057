#include <gtest/gtest.h>

#include <cmath>

#include "map/CurrentLevelIndicator.h"
#include "map/MapCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

class CurrentLevelIndicatorTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* screen = GameObject::Create("Screen");
        screen->Transform().SetAnchors({0, 0}, {1, 1});
        screen->Transform().SetOffsetMin({0, 0});
        screen->Transform().SetOffsetMax({0, 0});
        camera = screen->AddComponent<MapCamera>();
        marker = GameObject::Create("Marker", screen);
        marker->Transform().SetAnchors({0, 0}, {0, 0});
        marker->Transform().SetSizeDelta({150, 260});
        avatar = GameObject::Create("Avatar", marker);
        companion = GameObject::Create("Companion", screen);
        companion->SetActive(false);
        MoveTo(1500.0f);
        indicator = marker->AddComponent<CurrentLevelIndicator>();
        indicator->refCamera = camera;
        indicator->dependentObj = companion;
        indicator->avatarTransform = avatar;
    }
    void MoveTo(float y) { marker->Transform().SetAnchoredPosition({540.0f, y}); }
    static float Sway() { return 5.0f * std::sin(2.0f * engine::Time::TimeSinceStart()); }

    MapCamera* camera = nullptr;
    GameObject* marker = nullptr;
    GameObject* avatar = nullptr;
    GameObject* companion = nullptr;
    CurrentLevelIndicator* indicator = nullptr;
};

TEST_F(CurrentLevelIndicatorTest, TheCompanionShowsWhileTheMarkerIsOffScreen) {
    const std::pair<float, bool> cases[] = {{1500.0f, false}, {-40.0f, true}, {10.0f, false},
                                           {2000.0f, false}, {2150.0f, true}};  // 1.1 of 1920 is 2112
    for (const auto& [y, shown] : cases) {
        MoveTo(y);
        Step(1, kStep);
        EXPECT_EQ(companion->ActiveSelf(), shown) << "at y " << y;
    }
}

TEST_F(CurrentLevelIndicatorTest, ItTurnsTowardsTheMiddleAndSwaysWithThePictureUpright) {
    Step(1, kStep);
    EXPECT_FLOAT_EQ(indicator->RotateAngle(), 0.0f) << "upper half: no turn";
    EXPECT_NEAR(marker->Transform().LocalRotation(), Sway(), 1e-4f);

    MoveTo(300.0f);  // lower half: towards -135 by 2 x frame time of what is left, per frame
    const float before = marker->Transform().LocalRotation();
    Step(1, kStep);
    EXPECT_NEAR(indicator->RotateAngle(), -135.0f / 32.0f, 1e-4f);
    EXPECT_NEAR(avatar->Transform().LocalRotation(), -before, 1e-4f) << "a frame behind the marker";
    Step(64 * 4, kStep);
    EXPECT_NEAR(indicator->RotateAngle(), -135.0f, 0.05f);
    EXPECT_NEAR(marker->Transform().LocalRotation(), -135.0f + Sway(), 0.05f);

    // Mirrored, a turn reads the other way round, and the picture still stands upright.
    marker->Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    const float turned = marker->Transform().LocalRotation();
    Step(1, kStep);
    EXPECT_NEAR(avatar->Transform().LocalRotation(), turned, 1e-4f);
}

TEST_F(CurrentLevelIndicatorTest, ASleepingGamesMarkerStandsStillUntilInputWakesIt) {
    Step(static_cast<int>(engine::Idle::kSleepAfterSeconds / kStep) - 1, kStep);
    EXPECT_NEAR(marker->Transform().LocalRotation(), Sway(), 1e-3f) << "awake, it sways";
    Step(1 + static_cast<int>(CurrentLevelIndicator::kSwaySettle / kStep), kStep);
    ASSERT_TRUE(engine::Idle::Asleep());
    EXPECT_FLOAT_EQ(marker->Transform().LocalRotation(), 0.0f) << "the sway has died down";
    const uint64_t changes = engine::RectTransform::ChangeCount();
    Step(64, kStep);
    EXPECT_EQ(engine::RectTransform::ChangeCount(), changes) << "nothing to draw";

    engine::Input::QueueTap({1.0f, 1.0f});
    Step(16, kStep);  // a quarter of the settle time: at most a quarter of the sway is back
    EXPECT_NE(marker->Transform().LocalRotation(), 0.0f);
    EXPECT_LE(std::fabs(marker->Transform().LocalRotation()), 5.0f * 0.25f);
    Step(64, kStep);
    float widest = 0.0f;
    for (int frame = 0; frame < 256; ++frame) {  // 4 s: a whole swing and more
        Step(1, kStep);
        widest = std::max(widest, std::fabs(marker->Transform().LocalRotation()));
    }
    EXPECT_NEAR(widest, 5.0f, 0.01f) << "the whole sway is back";
}

TEST_F(CurrentLevelIndicatorTest, HiddenItStopsAndShownItGoesOn) {
    Step(1, kStep);
    marker->SetActive(false);
    MoveTo(300.0f);
    Step(10, kStep);
    EXPECT_FLOAT_EQ(indicator->RotateAngle(), 0.0f);
    marker->SetActive(true);
    Step(1, kStep);
    EXPECT_LT(indicator->RotateAngle(), 0.0f);
}

}  // namespace
