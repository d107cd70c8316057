#include "app/templates/PopupTemplateKit.h"

#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "platform/l10n/LocalizationManager.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/UiTestSupport.h"

namespace {

class PopupTemplateKitTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Resources::SetAssetsDir(QUILLET_TEST_ASSETS);
        l10n::LocalizationManager::Reset();
        l10n::LocalizationManager::Initialize(std::string(QUILLET_TEST_ASSETS) + "/l10n");
        l10n::LocalizationManager::SetCurrentLanguage("en");
        PopupTemplateKit::AddPopupsParent(nullptr);
        Step();
    }
    void TearDown() override {
        l10n::LocalizationManager::Reset();
        UiTest::TearDown();
    }
    static engine::Button* ButtonAt(Popup* popup, const char* path) {
        engine::GameObject* object = popup->GetGameObject().Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(PopupTemplateKitTest, TheMessagePopupShowsItsTextsAndItsButtonClosesItOnce) {
    int dismissed = 0;
    MessagePopup* popup =
        PopupManager::Instance()->ShowMessagePopup("Oh no!", "No video is available right now.", [&dismissed] { ++dismissed; });
    ASSERT_NE(popup, nullptr);
    engine::Ref<Popup> ref(popup);
    EXPECT_EQ(popup->GetGameObject().Find("Panel/Header/Title")->GetComponent<engine::Text>()->GetText(), "Oh no!");
    EXPECT_EQ(popup->messageText->GetText(), "No video is available right now.");
    EXPECT_EQ(popup->GetGameObject().Find("Panel/Footer/OkButton/Caption")->GetComponent<engine::Text>()->GetText(), "OK");
    Step(60);

    engine::Button* ok = ButtonAt(popup, "Panel/Footer/OkButton");
    ASSERT_NE(ok, nullptr);
    ok->Click();
    ok->Click();
    Step(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(PopupTemplateKitTest, TheCloseButtonClosesThePopupAndThePanelIsThePartThatMoves) {
    MessagePopup* popup = PopupManager::Instance()->ShowMessagePopup("Title", "Message", nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->transformsToAnimate.size(), 1u);
    EXPECT_EQ(popup->transformsToAnimate[0].Get(), popup->GetGameObject().Find("Panel"));
    engine::Ref<Popup> ref(popup);
    Step(60);

    engine::Button* close = ButtonAt(popup, "Panel/Header/CloseButton");
    ASSERT_NE(close, nullptr);
    close->Click();
    Step(60);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTemplateKitTest, TheTemplateItselfStaysInactiveAndInert) {
    engine::GameObject* templateRoot = engine::Resources::Load("Popups/MessagePopup");
    ASSERT_NE(templateRoot, nullptr);
    EXPECT_FALSE(templateRoot->ActiveSelf());
    EXPECT_EQ(PopupManager::Instance()->GetGameObject().ChildCount(), 0u);
}

}  // namespace
