#include "ui/TwoButtonMessagePopup.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/GamePopupsFixture.h"

namespace {

class TwoButtonMessagePopupTest : public ui_test::GamePopupsTest {
protected:
    TwoButtonMessagePopup* Ask() {
        manager->ShowTwoButtonMessagePopup("Title", "Message", [this](bool yes) { answers.push_back(yes); });
        Settle();
        const auto open = engine::GameObject::FindObjectsOfType<TwoButtonMessagePopup>();
        return open.empty() ? nullptr : open.back();
    }
    std::vector<bool> answers;
};

TEST_F(TwoButtonMessagePopupTest, ShowsTheTextsWithTheLocalisedCaptionsOrTheOnesGiven) {
    TwoButtonMessagePopup* popup = Ask();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(*popup, "Panel/Header/Title"), "Title");
    EXPECT_EQ(TextAt(*popup, "Panel/Body/Message"), "Message");
    EXPECT_EQ(TextAt(*popup, "Panel/Footer/YesButton/Caption"), "Yes");
    EXPECT_EQ(TextAt(*popup, "Panel/Footer/NoButton/Caption"), "No");

    manager->ShowTwoButtonMessagePopup("Save?", "Keep it", "Keep", "Drop", nullptr);
    const auto open = engine::GameObject::FindObjectsOfType<TwoButtonMessagePopup>();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(TextAt(*open.back(), "Panel/Footer/YesButton/Caption"), "Keep");
    EXPECT_EQ(TextAt(*open.back(), "Panel/Footer/NoButton/Caption"), "Drop");
}

TEST_F(TwoButtonMessagePopupTest, EachButtonAnswersOnceAndCloses) {
    struct Case {
        const char* button;
        bool yes;
    };
    for (const Case& c : {Case{"Panel/Footer/YesButton", true}, Case{"Panel/Footer/NoButton", false}}) {
        SCOPED_TRACE(c.button);
        answers.clear();
        engine::Ref<TwoButtonMessagePopup> popup = Ask();
        Click(*popup, c.button);
        Click(*popup, c.button);
        Settle();
        EXPECT_EQ(answers, std::vector<bool>{c.yes});
        EXPECT_FALSE(popup);
    }
}

TEST_F(TwoButtonMessagePopupTest, ClosingItOtherwiseAnswersNothing) {
    engine::Ref<TwoButtonMessagePopup> popup = Ask();
    Click(*popup, "Panel/Header/CloseButton");
    Settle();
    ASSERT_FALSE(popup);
    popup = Ask();
    PressBack();
    Settle();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
