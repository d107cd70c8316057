#include "ui/FeedbackPopup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/InputField.h"
#include "ui/GamePopupsFixture.h"
#include "ui/MessagePopup.h"

namespace {

class FeedbackPopupTest : public ui_test::GamePopupsTest {};

TEST_F(FeedbackPopupTest, SendingClosesThePopupAndThanksThePlayer) {
    engine::Ref<FeedbackPopup> popup = Show<FeedbackPopup>("FeedbackPopup");
    Settle();
    engine::Button* send = Part(*popup, "Panel/Footer/SendButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(send->Interactable());
    auto* field = Part(*popup, "Panel/Body/FeedbackField")->GetComponent<engine::InputField>();
    field->SetText("   ");
    EXPECT_FALSE(send->Interactable());
    field->SetText("More levels, please");
    ASSERT_TRUE(send->Interactable());

    send->Click();
    Settle();
    EXPECT_FALSE(popup);
    const auto notices = engine::GameObject::FindObjectsOfType<MessagePopup>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front()->titleTexts.front()->GetText(), "Thank You!");
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "feedback_sent"), events.end());
}

}  // namespace
