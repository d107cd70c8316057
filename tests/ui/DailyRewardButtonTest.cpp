#include "ui/DailyRewardButton.h"

#include <gtest/gtest.h>

#include "data/DailyRewardController.h"
#include "platform/engine/Button.h"
#include "platform/engine/KeyValueStore.h"
#include "ui/GamePopupsFixture.h"
#include "ui/WelcomeBackPopup.h"

namespace {

class DailyRewardButtonTest : public ui_test::GamePopupsTest {
protected:
    DailyRewardButton* Place(int launches) {
        engine::KeyValueStore::SetInt("launch_count", launches);
        engine::GameObject* object = engine::GameObject::Create("DailyRewardButton");
        object->SetActive(false);
        object->AddComponent<engine::Button>();
        shake = object->AddComponent<ShakeAnim>();
        auto* button = object->AddComponent<DailyRewardButton>();
        button->shakeAnim = shake;
        object->SetActive(true);
        Step(1, kFrame);
        return button;
    }
    ShakeAnim* shake = nullptr;
};

TEST_F(DailyRewardButtonTest, HiddenOnTheFirstLaunch) {
    DailyRewardButton* button = Place(1);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

TEST_F(DailyRewardButtonTest, FromTheSecondLaunchItShakesWhileTheRewardIsReadyAndOpensThePopup) {
    DailyRewardButton* button = Place(2);
    ASSERT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_TRUE(shake->isShaking);

    button->GetComponent<engine::Button>()->Click();
    Settle();
    ASSERT_EQ(engine::GameObject::FindObjectsOfType<WelcomeBackPopup>().size(), 1u);
    DailyRewardController::Instance()->ClaimDailyReward();
    EXPECT_FALSE(shake->isShaking);

    // Back in the app later: still claimed, no shake.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_FALSE(shake->isShaking);
}

}  // namespace
