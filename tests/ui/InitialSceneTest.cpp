#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "ui/InitialScene.h"
#include "services/SceneSwitcher.h"
#include "services/StartupFixture.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::GameObject;

class InitialSceneTest : public services_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        engine::AudioSource::SetBackend(&audio);
        engine::SceneManager::Register(SceneSwitcher::mapScene, [](engine::Scene&) { GameObject::Create("MapRoot"); });
        engine::SceneManager::Register("Splash", [this](engine::Scene&) { Build(); });
        engine::SceneManager::LoadScene("Splash");
    }
    void TearDown() override {
        StartupFixture::TearDown();
        engine::AudioSource::SetBackend(nullptr);
    }
    void Build() {
        GameObject::Create("SceneSwitcher")->AddComponent<SceneSwitcher>();
        GameObject* root = GameObject::Create("Splash");
        screen = root->AddComponent<InitialScene>();
        screen->blackImage = GameObject::Create("Black", root)->AddComponent<engine::Image>();
        screen->logoImage = GameObject::Create("Logo", root)->AddComponent<engine::Image>();
        GameObject* falling = GameObject::Create("Falling", root);
        if (!logoShownFirst) {
            screen->logoImage->SetAlpha(0.0f);
            falling->Transform().SetAnchoredPosition({0.0f, 500.0f});
            falling->SetActive(false);
        } else {
            falling->Transform().SetAnchoredPosition({0.0f, 100.0f});
        }
        screen->fallingAnimIOS = falling;
        GameObject* target = GameObject::Create("Target", root);
        target->Transform().SetAnchoredPosition({0.0f, 100.0f});
        screen->fallingAnimAndroid = target;
        for (int i = 0; i < 3; ++i) {
            screen->dots.emplace_back(GameObject::Create("Dot" + std::to_string(i), root));
        }
    }
    float DotScale(int i) const { return screen->dots[i]->Transform().LocalScale().x; }
    int FramesSince(int frame) const { return engine::Time::FrameCount() - frame; }

    ui_test::RecordingAudio audio;
    InitialScene* screen = nullptr;
    bool logoShownFirst = false;  // the scene puts the logo in place before its first frame
};

TEST_F(InitialSceneTest, FromTheSplashToTheMap) {
    ReportAdsWhenFetched();
    int initializedFrame = -1;
    auto initialized = Initializor::OnInitialized().Subscribe([&] {
        trace.push_back("initialized");
        initializedFrame = engine::Time::FrameCount();
    });

    // The dots swell one after another while nothing else happens for a second.
    Step(32, kStep);  // 0.5 s
    EXPECT_NEAR(DotScale(0), 1.4f, 0.03f);
    EXPECT_NEAR(DotScale(1), 1.0f, 0.03f);
    Step(31, kStep);  // 0.98 s
    EXPECT_FALSE(RemoteConfigManager::IsInitialized()) << "the services wait a second";
    EXPECT_NEAR(DotScale(1), 1.4f, 0.05f);
    EXPECT_NEAR(DotScale(0), 1.0f, 0.05f);

    StepUntil([] { return Initializor::IsInitialized(); }, 8);
    ASSERT_EQ(trace, (std::vector<std::string>{"fetched", "ads initialised", "initialized"}));
    EXPECT_TRUE(screen->IsLogoAnimationRunning()) << "the screen heard it in the same frame";
    for (const auto& dot : screen->dots) {
        EXPECT_FALSE(dot->ActiveSelf());
    }

    // Logo: the cover lifts over 1.5 s; after 0.5 s the sound, the fall and the fade-in.
    const int start = initializedFrame;
    GameObject* falling = screen->fallingAnimIOS.Get();
    while (FramesSince(start) < 31) {
        Step(1, kStep);
    }
    EXPECT_EQ(audio.Count("splash"), 0);
    EXPECT_FALSE(falling->ActiveSelf());
    EXPECT_NEAR(screen->blackImage->GetColor().a, 1.0f - 31.0f / 96.0f, 0.03f);
    Step(2, kStep);
    EXPECT_EQ(audio.Count("splash"), 1);
    EXPECT_TRUE(falling->ActiveSelf());
    while (FramesSince(start) < 64 + 2) {  // the 0.5 s fall is over
        Step(1, kStep);
    }
    EXPECT_FLOAT_EQ(falling->Transform().AnchoredPosition().y, 100.0f);
    EXPECT_LT(screen->logoImage->GetColor().a, 0.5f);
    while (FramesSince(start) < 64 * 3) {
        Step(1, kStep);
    }
    EXPECT_FLOAT_EQ(screen->logoImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(screen->blackImage->GetColor().a, 0.0f);

    // 3.5 s after the services were ready: the map.
    while (FramesSince(start) < 64 * 7 / 2 - 1) {
        Step(1, kStep);
    }
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "Splash");
    Step(2, kStep);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), SceneSwitcher::mapScene);
    EXPECT_NE(GameObject::FindByPath("MapRoot"), nullptr);
}

class InitialSceneLogoFirstTest : public InitialSceneTest {
protected:
    void SetUp() override {
        logoShownFirst = true;
        InitialSceneTest::SetUp();
    }
};

TEST_F(InitialSceneLogoFirstTest, ALogoShownFromTheFirstFrameNeverDisappears) {
    ReportAdsWhenFetched();
    Step(63, kStep);  // the services start a second after the first frame
    StepUntil([] { return Initializor::IsInitialized(); }, 8);
    ASSERT_TRUE(screen->IsLogoAnimationRunning());
    float lowest = 1.0f;
    for (int i = 0; i < 64 * 3 && SceneSwitcher::CurrentScene() == "Splash"; ++i) {
        Step(1, kStep);
        lowest = std::min(lowest, screen->logoImage->GetColor().a);
        EXPECT_FLOAT_EQ(screen->fallingAnimIOS->Transform().AnchoredPosition().y, 100.0f);
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_EQ(audio.Count("splash"), 1);
}

TEST_F(InitialSceneTest, WithoutTheAdsReportTheMapStillComes) {
    TraceFetched();
    Step(64 + 8, kStep);
    ASSERT_FALSE(Initializor::IsInitialized());
    Step(64 * 5, kStep);
    EXPECT_TRUE(Initializor::IsInitialized());
    EXPECT_TRUE(Logged(Initializor::kAdsReportTimeoutLog));
    Step(64 * 4, kStep);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), SceneSwitcher::mapScene);
}

}  // namespace
