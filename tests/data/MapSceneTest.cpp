#include <gtest/gtest.h>

#include "data/MapFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "ui/QuitPopup.h"
#include "ui/SoundsManager.h"

namespace {

class MapSceneTest : public test_data::MapFixture {
protected:
    void TearDown() override {
        engine::Application::Reset();
        MapFixture::TearDown();
    }
};

TEST_F(MapSceneTest, TheBackKeyAsksAndTheAnswerQuitsTheGame) {
    OpenMap();
    Step(1, kStep);
    EXPECT_EQ(audio.plays, 1) << "the background music";
    engine::Input::QueueKeyDown("Back");
    engine::Input::QueueKeyUp("Back");
    Step(1, kStep);
    const auto popups = engine::GameObject::FindObjectsOfType<QuitPopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(engine::Application::QuitRequested());
    popups.front()->OnQuitPressed();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
