#include "ui/QuitPopup.h"

#include <gtest/gtest.h>

#include "ui/GamePopupsFixture.h"

namespace {

class QuitPopupTest : public ui_test::GamePopupsTest {
protected:
    engine::Ref<QuitPopup> Open() {
        manager->ShowQuitPopup([this] { ++quits; });
        Settle();
        const auto open = engine::GameObject::FindObjectsOfType<QuitPopup>();
        return open.empty() ? nullptr : open.back();
    }
    int quits = 0;
};

TEST_F(QuitPopupTest, ConfirmingRunsTheQuitActionOnceAndCloses) {
    engine::Ref<QuitPopup> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextAt(*popup, "Panel/Header/Title"), "Quit");  // not in a level: quitting the game
    Click(*popup, "Panel/Footer/QuitButton");
    Click(*popup, "Panel/Footer/QuitButton");
    EXPECT_EQ(quits, 1);
    Settle();
    EXPECT_FALSE(popup);
}

TEST_F(QuitPopupTest, CancelCloseAndTheBackKeyOnlyClose) {
    for (const char* button : {"Panel/Footer/CancelButton", "Panel/Header/CloseButton", ""}) {
        SCOPED_TRACE(button);
        engine::Ref<QuitPopup> popup = Open();
        if (*button) {
            Click(*popup, button);
        } else {
            PressBack();
        }
        Settle();
        EXPECT_FALSE(popup);
    }
    EXPECT_EQ(quits, 0);
}

}  // namespace
