#include "play/GamePlayBackgroundController.h"

#include <gtest/gtest.h>

#include "data/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

class GamePlayBackgroundControllerTest : public testing_support::EngineTest {
protected:
    GamePlayBackgroundController* MakeBackground(bool withLook3 = true) {
        engine::GameObject* object = engine::GameObject::Create("Background");
        auto* controller = object->AddComponent<GamePlayBackgroundController>();
        controller->backgroundImage = object->AddComponent<engine::Image>();
        controller->backgroundImage->SetSprite("default");
        engine::GameObject* foreground = engine::GameObject::Create("Foreground", object);
        controller->foregroundImage = foreground->AddComponent<engine::Image>();
        foreground->SetActive(false);
        for (int look = 1; look <= 8; ++look) {
            if (look == 3 && !withLook3) {
                continue;
            }
            controller->data.push_back({look, "bg_look_" + std::to_string(look), "", look == 2 ? "front_2" : ""});
        }
        return controller;
    }
};

TEST_F(GamePlayBackgroundControllerTest, MapsCycleThroughEightLooks) {
    const std::pair<int, int> levels[] = {{1, 1}, {41, 3}, {160, 8}, {161, 1}, {181, 2}};
    for (const auto& [level, look] : levels) {
        GamePlayBackgroundController* background = MakeBackground();
        background->ApplyMap(LevelManager::GetMapNumber(level));
        EXPECT_EQ(background->backgroundImage->Sprite(), "bg_look_" + std::to_string(look)) << "level " << level;
        EXPECT_EQ(background->foregroundImage->GetGameObject().ActiveSelf(), look == 2);
    }
}

TEST_F(GamePlayBackgroundControllerTest, ALookWithoutAnEntryKeepsTheDefault) {
    GamePlayBackgroundController* background = MakeBackground(false);
    background->ApplyMap(3);
    EXPECT_EQ(background->backgroundImage->Sprite(), "default");
}

}  // namespace
