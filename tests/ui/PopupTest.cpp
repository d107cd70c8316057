#include "ui/Popup.h"

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "ui/PopupFixture.h"

namespace {

using ui_test::PopupTest;
using ui_test::TracingPopup;

engine::Vector3 PanelScale(TracingPopup* popup) {
    return popup->GetGameObject().Find("Panel")->Transform().LocalScale();
}

TEST_F(PopupTest, PartsScaleBackToTheTemplateScaleAndTheBackgroundToItsOpacity) {
    TracingPopup* a = Show("A");
    Step(10);  // inside the start delay
    EXPECT_EQ(PanelScale(a), engine::Vector3::Zero());
    Settle();
    EXPECT_EQ(PanelScale(a), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Image>()->Alpha(), 0.6f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A shown"}));

    // A second reveal starts from nothing again and ends at the same look.
    a->Hide(nullptr);
    Settle();
    EXPECT_EQ(PanelScale(a), engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Image>()->Alpha(), 0.0f);
    a->Reveal(nullptr);
    Settle();
    EXPECT_EQ(PanelScale(a), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Image>()->Alpha(), 0.6f);
}

TEST_F(PopupTest, TheRootButtonWorksOnlyWhileThePopupIsOpen) {
    TracingPopup* a = Show("A");
    EXPECT_FALSE(a->RootButton()->Interactable());
    Settle();
    EXPECT_TRUE(a->RootButton()->Interactable());
    a->OnClosePressed();
    EXPECT_FALSE(a->RootButton()->Interactable());
}

TEST_F(PopupTest, ClosingRunsTheHooksThenTheDismissActionThenDestroys) {
    TracingPopup* a = Show("A", [this] { trace.push_back("dismiss action"); });
    Settle();
    trace.clear();
    engine::Ref<Popup> ref(a);

    a->OnClosePressed();
    EXPECT_EQ(audio.Count("button_press"), 1);
    Step(20);
    EXPECT_TRUE(ref);
    Settle();

    EXPECT_FALSE(ref);
    EXPECT_EQ(trace, (std::vector<std::string>{"A dismissed", "A hide start", "A hidden", "dismiss action", "A destroyed"}));
}

TEST_F(PopupTest, ASecondCloseWhileHidingDoesNotDismissTwice) {
    TracingPopup* a = Show("A", [this] { trace.push_back("dismiss action"); });
    Settle();
    trace.clear();
    a->OnClosePressed();
    Step(10);
    a->OnClosePressed();
    Settle();
    EXPECT_EQ(trace, (std::vector<std::string>{"A dismissed", "A hide start", "A hidden", "dismiss action", "A destroyed"}));
}

TEST_F(PopupTest, DestroyWithoutAnimationStillRunsTheHooksAndTheDismissAction) {
    TracingPopup* a = Show("A", [this] { trace.push_back("dismiss action"); });
    trace.clear();
    a->DestroyWithoutAnim();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"A hide start", "A hidden", "dismiss action", "A destroyed"}));
}

TEST_F(PopupTest, APopupWithoutPartsCannotBeRemoved) {
    TracingPopup* bare = Show("Bare");
    Settle();
    bare->OnClosePressed();
    Settle();
    EXPECT_TRUE(Logged("E Assign animating transform"));
    EXPECT_TRUE(bare->GetGameObject().ActiveInHierarchy());
}

TEST_F(PopupTest, TheBackKeyClosesEveryOpenPopup) {
    engine::Ref<Popup> a(Show("A"));
    engine::Ref<Popup> b(Show("B"));
    Settle();
    engine::Input::QueueKeyDown("Escape");
    Step();
    Settle();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(PopupTest, APopupCanRefuseTheBackKey) {
    TracingPopup* a = Show("A");
    a->SetCanBeDismissedWithBackButton(false);
    Settle();
    engine::Input::QueueKeyDown("Back");
    Step();
    Settle();
    EXPECT_TRUE(a->GetGameObject().ActiveInHierarchy());
}

TEST_F(PopupTest, ATimeScaleIndependentPopupOpensWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    TracingPopup* paused = Show("A");
    paused->isTimeScaleIndependent = true;
    TracingPopup* scaled = Show("B");
    scaled->isTimeScaleIndependent = false;
    // The flag is read when the parts move: show both again with the flags in place.
    paused->Reveal(nullptr);
    scaled->Reveal(nullptr);
    Settle();
    EXPECT_EQ(PanelScale(paused), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(PanelScale(scaled), engine::Vector3::Zero());
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
