#include "services/NativePopup.h"

#include <gtest/gtest.h>

#include "platform/cloud/MainThreadQueue.h"
#include "platform/engine/GameObject.h"
#include "platform/os/AlertDialog.h"
#include "services/ZRAlertView.h"
#include "support/EngineTest.h"

namespace {

class NativePopupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AlertDialog::UseScriptedAnswers();
        MainThreadQueue::Clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        AlertDialog::Reset();
        MainThreadQueue::Clear();
    }
    void TwoButtons() {
        NativePopup::ShowTwoButtonsPopup("Title", "Message", "Yes", "No", [this] { calls.push_back("positive"); },
                                         [this] { calls.push_back("negative"); });
    }
    static void Answer(int32_t code) {
        ASSERT_TRUE(AlertDialog::Answer(code));
        Step();  // the answer arrives in a later frame
    }
    std::vector<std::string> calls;
};

TEST_F(NativePopupTest, AOneButtonDialogShowsTheMessageAndCallsBackOnce) {
    NativePopup::ShowInformativePopup("Unseen title", "Word to guess is crane", "Ok", [this] { calls.push_back("ok"); });
    const auto requests = AlertDialog::PendingRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Word to guess is crane");
    ASSERT_EQ(requests[0].buttons.size(), 1u);
    EXPECT_EQ(requests[0].buttons[0].code, 0);
    EXPECT_TRUE(calls.empty());
    Answer(0);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    ZRAlertView::AlertViewReturned().Raise(NativePopup::singleButtonPopupIndex, 0);
    EXPECT_EQ(calls.size(), 1u);  // single-shot
    EXPECT_NE(engine::GameObject::FindByPath("NativePopup"), nullptr);
    EXPECT_NE(engine::GameObject::FindByPath("ZRAlertView"), nullptr);
}

TEST_F(NativePopupTest, TwoButtonDialogsRouteThePlatformCodes) {
    TwoButtons();
    const auto requests = AlertDialog::PendingRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, "Message");
    ASSERT_EQ(requests[0].buttons.size(), 2u);
    EXPECT_EQ(requests[0].buttons[0].code, ZRAlertView::kNegativeButton);
    EXPECT_EQ(requests[0].buttons[1].code, ZRAlertView::kPositiveButton);
    Answer(-1);
    EXPECT_EQ(calls, std::vector<std::string>{"positive"});

    TwoButtons();
    Answer(-3);  // neutral or closed: nothing
    EXPECT_EQ(calls, std::vector<std::string>{"positive"});
    TwoButtons();
    Answer(-2);
    EXPECT_EQ(calls, (std::vector<std::string>{"positive", "negative"}));
}

TEST_F(NativePopupTest, OtherTagsAndADestroyedAnchorCallNothing) {
    TwoButtons();
    ZRAlertView::AlertViewReturned().Raise(-1, -1);  // the ad debugger's alert
    ZRAlertView::AlertViewReturned().Raise(NativePopup::singleButtonPopupIndex, -1);
    EXPECT_TRUE(calls.empty());
    engine::GameObject::Destroy(engine::GameObject::FindByPath("NativePopup"));
    ZRAlertView::AlertViewReturned().Raise(NativePopup::twoButtonsPopupIndex, -1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(NativePopup::SharedInstance(), nullptr);
}

}  // namespace
