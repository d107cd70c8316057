#include "play/OverlayMessage.h"

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "ui/UiTestSupport.h"

namespace {

class OverlayMessageTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* holder = engine::GameObject::Create("OverlayMessage");
        overlay = holder->AddComponent<OverlayMessage>();
        engine::GameObject* banner = engine::GameObject::Create("Banner", holder);
        banner->Transform().SetSizeDelta({760.0f, 300.0f});
        group = banner->AddComponent<engine::CanvasGroup>();
        overlay->messageText = engine::GameObject::Create("Text", banner)->AddComponent<engine::Text>();
        engine::GameObject* hide = engine::GameObject::Create("Hide", banner);
        overlay->hideButton = hide->AddComponent<engine::Button>();
        overlay->banner = banner;
        banner->SetActive(false);
        Step();
    }
    float Height() const { return overlay->banner->Transform().Size().y; }
    bool HideButtonShown() const { return overlay->hideButton->GetGameObject().ActiveSelf(); }

    OverlayMessage* overlay = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(OverlayMessageTest, AMessageStaysTwoSecondsThenFades) {
    int done = 0;
    overlay->Show("Not in the word list", [&] { ++done; });
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_FALSE(HideButtonShown());
    EXPECT_FLOAT_EQ(Height(), 100.0f);
    EXPECT_FLOAT_EQ(overlay->banner->Transform().Size().x, 760.0f);
    Step(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Step(80);  // 2 s in: the fade out begins
    EXPECT_EQ(done, 0);
    Step(32);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(OverlayMessageTest, ATutorialMessageStaysUntilHidden) {
    overlay->ShowTutorialMessage("Type a word", 220.0f);
    EXPECT_FLOAT_EQ(Height(), 220.0f);
    Step(600);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_TRUE(HideButtonShown());
    overlay->hideButton->Click();
    EXPECT_EQ(audio.Count("button_press"), 1);
    Step(40);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(OverlayMessageTest, ANewTutorialMessageFadesItsTextIn) {
    overlay->ShowTutorialMessage("First", 220.0f);
    Step(60);
    overlay->ShowTutorialMessage("Second", 300.0f);
    EXPECT_EQ(overlay->CurrentText(), "First");
    Step(32);
    EXPECT_EQ(overlay->CurrentText(), "Second");
    Step(32);
    EXPECT_FLOAT_EQ(overlay->messageText->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Height(), 220.0f);  // height and button stay
}

TEST_F(OverlayMessageTest, AMessageOverATutorialMessageTakesItAway) {
    overlay->ShowTutorialMessage("Type a word", 220.0f);
    Step(60);
    overlay->Show("Not in the word list", [] {});
    EXPECT_EQ(overlay->CurrentText(), "Not in the word list");
    EXPECT_FLOAT_EQ(Height(), 100.0f);
    Step(152);
    EXPECT_FALSE(overlay->IsShown());
}

TEST_F(OverlayMessageTest, AnotherMessageGetsItsFullTime) {
    overlay->Show("One", [] {});
    Step(90);
    overlay->Show("Two", [] {});
    Step(90);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
