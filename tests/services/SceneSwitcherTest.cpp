#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/SceneChangeButton.h"
#include "services/SceneSwitcher.h"
#include "support/EngineTest.h"

namespace {

class SceneSwitcherTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"A", "B"}) {
            engine::SceneManager::Register(name, [this, name](engine::Scene&) {
                builds.push_back(name);
                engine::GameObject::Create(std::string(name) + "Root");
            });
        }
        engine::SceneManager::LoadScene("A");
        builds.clear();
    }
    std::vector<std::string> builds;
};

TEST_F(SceneSwitcherTest, RaisesBeforeAndAfterAndSwitchesAtTheEndOfTheFrame) {
    std::vector<std::string> events;
    SceneSwitcher::Instance();
    auto before = SceneSwitcher::OnLoadNewScene().Subscribe([&] {
        events.push_back(std::string("before ") + (SceneSwitcher::IsChangingScene() ? "changing" : "idle"));
    });
    auto after = SceneSwitcher::OnLoadedNewScene().Subscribe([&] {
        events.push_back(std::string("after ") + (SceneSwitcher::IsChangingScene() ? "changing" : "idle") + " in " +
                         SceneSwitcher::CurrentScene());
    });
    // Asked from inside a frame, as the game's buttons do.
    struct Asker : engine::Component {
        void Update() override {
            if (!asked) {
                asked = true;
                SceneSwitcher::LoadScene("B", 0.0f);
            }
        }
        bool asked = false;
    };
    engine::GameObject::Create("asker")->AddComponent<Asker>();
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"before changing", "after idle in A"}));
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "B");
    EXPECT_NE(engine::GameObject::FindByPath("BRoot"), nullptr);
    EXPECT_NE(SceneSwitcher::SharedInstance(), nullptr) << "the switcher survives the load";
}

TEST_F(SceneSwitcherTest, ADelayKeepsTheSwitchPendingThatLong) {
    SceneSwitcher::LoadScene("B", 2.0f);
    EXPECT_TRUE(SceneSwitcher::IsChangingScene());
    Step(31, 0.0625f);  // 1.9375 s
    EXPECT_TRUE(SceneSwitcher::IsChangingScene());
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "A");
    Step(1, 0.0625f);
    EXPECT_FALSE(SceneSwitcher::IsChangingScene());
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "B");
}

TEST_F(SceneSwitcherTest, APreloadedSceneIsActivatedNotBuiltAgain) {
    SceneSwitcher::PreloadScene("B");
    SceneSwitcher::PreloadScene("B");
    Step(2);
    EXPECT_FALSE(SceneSwitcher::Instance()->IsPreloaded("B")) << "held back for 20 frames after loading";
    Step(25);
    ASSERT_TRUE(SceneSwitcher::Instance()->IsPreloaded("B"));
    EXPECT_TRUE(builds.empty()) << "held back: not active yet";
    SceneSwitcher::PreloadScene("B");  // already there: nothing happens

    SceneSwitcher::LoadScene("B", 0.0f);
    Step(1);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "B");
    EXPECT_EQ(builds, std::vector<std::string>{"B"});
    EXPECT_FALSE(SceneSwitcher::Instance()->IsPreloaded("B"));

}

TEST_F(SceneSwitcherTest, AnUnknownSceneIsReportedByTheLoaderAndNothingChanges) {
    SceneSwitcher::LoadScene("Nowhere", 0.0f);
    Step(1);
    EXPECT_TRUE(Logged("Nowhere"));
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "A");
    EXPECT_FALSE(SceneSwitcher::IsChangingScene());
}

TEST_F(SceneSwitcherTest, ALaterSwitcherGoesAndTheSharedOneTakesItsListenersWithIt) {
    SceneSwitcher* first = SceneSwitcher::Instance();
    engine::GameObject* second = engine::GameObject::Create("another");
    second->AddComponent<SceneSwitcher>();
    Step(1);
    EXPECT_EQ(engine::GameObject::FindByPath("another"), nullptr);
    EXPECT_EQ(SceneSwitcher::SharedInstance(), first);

    int heard = 0;
    auto sub = SceneSwitcher::OnLoadNewScene().Subscribe([&] { ++heard; });
    engine::GameObject::Destroy(&first->GetGameObject());
    EXPECT_EQ(SceneSwitcher::SharedInstance(), nullptr);
    SceneSwitcher::LoadScene("B", 0.0f);  // made anew
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "B");
}

TEST_F(SceneSwitcherTest, LoadCurrentSceneBuildsTheActiveSceneAgain) {
    SceneSwitcher::LoadCurrentScene(0.0f);
    Step(1);
    EXPECT_EQ(builds, std::vector<std::string>{"A"});
}

TEST_F(SceneSwitcherTest, ASceneChangeButtonLoadsItsScene) {
    engine::GameObject* object = engine::GameObject::Create("toB");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<SceneChangeButton>()->sceneName = "B";
    Step(1);
    button->Click();
    Step(1);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "B");
}

}  // namespace
