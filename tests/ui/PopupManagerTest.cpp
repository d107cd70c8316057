#include "ui/PopupManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "services/SceneSwitcher.h"
#include "ui/QuitPopup.h"
#include "ui/TwoButtonMessagePopup.h"
#include "ui/PopupFixture.h"

namespace {

using ui_test::PopupTest;
using ui_test::TracingPopup;

class PopupManagerTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        shownSub = Popup::OnPopupShown.Subscribe([this](const std::string& name) {
            shown.push_back(name + " count before " + std::to_string(Popup::VisiblePopupCount()));
        });
        removedSub = Popup::OnPopupsRemoved.Subscribe([this](const std::string& name) { removed.push_back(name); });
    }
    std::vector<std::string> shown;
    std::vector<std::string> removed;
    engine::Subscription shownSub;
    engine::Subscription removedSub;
};

TEST_F(PopupManagerTest, TwoPopupsInOneFrameAreBothShownTheSecondInFront) {
    TracingPopup* a = Show("A");
    TracingPopup* b = Show("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(a->GetGameObject().Name(), "A(Clone)");
    EXPECT_EQ(b->PopupName(), "B");
    EXPECT_GT(b->GetGameObject().SiblingIndex(), a->GetGameObject().SiblingIndex());

    Step(2);
    EXPECT_EQ(Popup::VisiblePopupCount(), 0);
    EXPECT_TRUE(shown.empty());
    Step();
    EXPECT_EQ(Popup::VisiblePopupCount(), 2);
    // Each fires before it adds itself to the count.
    EXPECT_EQ(shown, (std::vector<std::string>{"A count before 0", "B count before 1"}));
}

TEST_F(PopupManagerTest, OnlyTheLastCountingPopupToCloseReportsTheRemoval) {
    TracingPopup* a = Show("A");
    TracingPopup* b = Show("B");
    Settle();

    b->OnClosePressed();
    Settle();
    EXPECT_EQ(Popup::VisiblePopupCount(), 1);
    EXPECT_TRUE(removed.empty());

    a->OnClosePressed();
    Settle();
    EXPECT_EQ(Popup::VisiblePopupCount(), 0);
    EXPECT_EQ(removed, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Popup>(true).empty());
}

TEST_F(PopupManagerTest, APopupThatDoesNotHideOthersNeverCounts) {
    TracingPopup* quiet = Show("Quiet");
    Settle();
    EXPECT_EQ(Popup::VisiblePopupCount(), 0);
    quiet->OnClosePressed();
    Settle();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(removed.empty());
}

TEST_F(PopupManagerTest, WithoutAPopupsParentNothingIsCreated) {
    manager->popupsParent = nullptr;
    EXPECT_EQ(manager->ShowPopup("A", nullptr), nullptr);
    EXPECT_TRUE(Logged("E There is no PopupsParent present in Scene. Please add one."));
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Popup>(true).empty());
}

TEST_F(PopupManagerTest, AnUnknownPopupNameIsReportedAndCreatesNothing) {
    EXPECT_EQ(manager->ShowPopup("Nope", nullptr), nullptr);
    EXPECT_TRUE(Logged("Popups/Nope"));
    EXPECT_EQ(manager->GetGameObject().ChildCount(), 0u);
}

TEST_F(PopupManagerTest, APopupGoneWithItsSceneIsUncountedSilentlyAndNotDismissed) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    int dismissed = 0;
    Show("A", [&dismissed] { ++dismissed; });
    Settle();
    ASSERT_EQ(Popup::VisiblePopupCount(), 1);

    engine::SceneManager::LoadScene("Next");
    Step();

    EXPECT_EQ(Popup::VisiblePopupCount(), 0);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(dismissed, 0);
}

TEST_F(PopupManagerTest, ASceneSwitchClosesOpenPopupsWithoutTheirDismissActionsOrTheRemovalEvent) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    Show("A", [this] { trace.push_back("dismiss action"); });
    Popup* b = Show("B");
    Settle();
    trace.clear();

    SceneSwitcher::LoadScene("Next", 2.0f);
    Step(30);
    // Closing during the switch's delay reports nothing.
    b->OnClosePressed();
    Step(60);
    EXPECT_TRUE(SceneSwitcher::IsChangingScene());
    Step(60);

    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), "Next");
    EXPECT_EQ(trace, (std::vector<std::string>{"B dismissed", "B hide start", "B hidden", "B destroyed", "A dismissed",
                                               "A hide start", "A destroyed"}));
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(Popup::VisiblePopupCount(), 0);
}

TEST_F(PopupManagerTest, ThePopupIsActiveAndRevealingWhenShowReturns) {
    TracingPopup* a = Show("A");
    engine::GameObject* panel = a->GetGameObject().Find("Panel");
    EXPECT_TRUE(a->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(panel->Transform().LocalScale(), engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Image>()->Alpha(), 0.0f);
    EXPECT_EQ(audio.Count("popup_open_close"), 1);
}

TEST_F(PopupManagerTest, APopupClosedBeforeItCountedLeavesTheCountAlone) {
    Show("A");
    Settle();
    TracingPopup* b = Show("B");
    b->DestroyWithoutAnim();
    Settle();
    EXPECT_EQ(Popup::VisiblePopupCount(), 1);
    EXPECT_TRUE(removed.empty());
}

TEST_F(PopupManagerTest, TheTypedOperationsOpenTheirPopupsAndHandThemTheirActions) {
    engine::Resources::Register("Popups/QuitPopup", [](engine::GameObject& root) {
        root.AddComponent<QuitPopup>()->transformsToAnimate.emplace_back(&root);
    });
    engine::Resources::Register("Popups/TwoButtonMessagePopup", [](engine::GameObject& root) {
        auto* popup = root.AddComponent<TwoButtonMessagePopup>();
        popup->transformsToAnimate.emplace_back(&root);
        popup->titleTexts.emplace_back(root.AddComponent<engine::Text>());
        popup->yesButtonText = engine::GameObject::Create("Yes", &root)->AddComponent<engine::Text>();
    });
    engine::Resources::Register("Popups/LoadingPopup", [](engine::GameObject& root) {
        root.AddComponent<LoadingPopup>()->transformsToAnimate.emplace_back(&root);
    });

    int quits = 0;
    manager->ShowQuitPopup([&quits] { ++quits; });
    auto* quit = manager->GetGameObject().Child(0)->GetComponent<QuitPopup>();
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->DismissCallback);
    quit->OnQuitPressed();
    EXPECT_EQ(quits, 1);

    std::vector<bool> answers;
    manager->ShowTwoButtonMessagePopup("Sure?", "Really?", "Go", "Stay", [&answers](bool yes) { answers.push_back(yes); });
    auto* question = manager->GetGameObject().Child(1)->GetComponent<TwoButtonMessagePopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->GetGameObject().ActiveSelf());
    EXPECT_EQ(question->titleTexts[0]->GetText(), "Sure?");
    EXPECT_EQ(question->yesButtonText->GetText(), "Go");
    question->OnYesPressed();
    EXPECT_EQ(answers, std::vector<bool>{true});

    EXPECT_NE(manager->ShowLoadingPopup(), nullptr);
}

TEST_F(PopupManagerTest, ATemplateOfTheWrongClassIsReported) {
    engine::Resources::Register("Popups/QuitPopup", [this](engine::GameObject& root) {
        root.AddComponent<TracingPopup>()->trace = &trace;
    });
    manager->ShowQuitPopup([] {});
    EXPECT_TRUE(Logged("E The popup QuitPopup is not a QuitPopup"));
}

}  // namespace
