#include "ui/ShowPopupButton.h"

#include <gtest/gtest.h>

#include "ui/PopupFixture.h"

namespace {

using ui_test::PopupTest;

TEST_F(PopupTest, TwoPressesWithinTheCooldownOpenOnePopup) {
    engine::GameObject* object = engine::GameObject::Create("Open");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ShowPopupButton>()->popupName = "A";
    Step();

    button->Click();
    Step(6);  // 0.1 s
    button->Click();
    EXPECT_EQ(manager->GetGameObject().ChildCount(), 1u);

    Step(7);
    button->Click();
    EXPECT_EQ(manager->GetGameObject().ChildCount(), 2u);
    EXPECT_EQ(audio.Count("button_press"), 0);
}

}  // namespace
