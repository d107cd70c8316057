#include <gtest/gtest.h>

#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "services/AnimatingImage.h"
#include "services/SceneSwitcher.h"
#include "services/SceneSwitchingCanvas.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;

class SceneSwitchingCanvasTest : public testing_support::EngineTest {
protected:
    static constexpr float kStep = 1.0f / 64.0f;
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentRegistry::RegisterAll();
        engine::SceneManager::Register("From", [](engine::Scene&) { GameObject::Create("FromRoot"); });
        engine::SceneManager::Register("To", [this](engine::Scene&) {
            ++builds;
            GameObject::Create("ToRoot");
        });
        engine::SceneManager::LoadScene("From");
    }
    int builds = 0;
};

TEST_F(SceneSwitchingCanvasTest, CoversLoadsBehindTheCoverAndUncovers) {
    GameObject* overlay = engine::Resources::Instantiate("SceneSwitchingCanvas");
    ASSERT_NE(overlay, nullptr);
    auto* canvas = overlay->GetComponent<SceneSwitchingCanvas>();
    engine::Image* cover = canvas->backgroundImage->GetComponent<engine::Image>();
    int destroyed = 0;
    canvas->Fade("To", [&] { ++destroyed; });
    Step(1, kStep);
    EXPECT_GT(cover->GetColor().a, 0.0f);
    EXPECT_LT(cover->GetColor().a, 1.0f);

    Step(23, kStep);  // 0.375 s: covered, the load held back
    EXPECT_TRUE(canvas->IsFadeInComplete());
    EXPECT_FLOAT_EQ(cover->GetColor().a, 1.0f);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "From");
    Step(2, kStep);
    EXPECT_TRUE(canvas->IsSceneLoaded());
    EXPECT_EQ(builds, 0) << "loaded but not yet activated";

    Step(17, kStep);  // 0.25 s after loading: the new scene is activated behind the cover
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "To");
    EXPECT_NE(GameObject::FindByPath("SceneSwitchingCanvas(Clone)"), nullptr) << "the overlay survives the load";
    EXPECT_EQ(destroyed, 0);

    Step(64, kStep);  // the fade-out after 0.25 s, then the overlay goes
    EXPECT_EQ(GameObject::FindByPath("SceneSwitchingCanvas(Clone)"), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneSwitchingCanvasTest, EachFadeReportsItsEndOnce) {
    GameObject* object = GameObject::Create("Cover");
    object->AddComponent<engine::Image>()->SetAlpha(0.0f);
    auto* image = object->AddComponent<AnimatingImage>();
    int inDone = 0;
    int outDone = 0;
    image->FadeIn([&] { ++inDone; });
    Step(64, kStep);
    image->OnFadeInComplete();  // a second report of the same end
    EXPECT_EQ(inDone, 1);
    image->FadeOut([&] { ++outDone; });
    Step(64, kStep);
    EXPECT_EQ(outDone, 1);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::Image>()->GetColor().a, 0.0f);

    image->FadeIn([&] { ++inDone; });
    GameObject::Destroy(object);
    Step(64, kStep);
    EXPECT_EQ(inDone, 1) << "a destroyed cover calls nothing";
}

}  // namespace
