#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Text.h"
#include "platform/engine/InputTestSupport.h"

using namespace engine;
using input_test::Box;

namespace {

class InputTest : public testing_support::EngineTest {
protected:
    // A counted button at `centre`.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, int& clicks) {
        auto* button = Box(name, parent, centre, {200, 100})->AddComponent<Button>();
        subscriptions.push_back(button->onClick.Subscribe([&clicks] { ++clicks; }));
        return button;
    }
    std::vector<Subscription> subscriptions;
};

TEST_F(InputTest, PressAndReleaseOnTheSameButtonClicksOnceInTheNextFrame) {
    int clicks = 0;
    MakeButton("b", nullptr, {540, 960}, clicks);
    Input::QueueTap({550, 970});
    EXPECT_EQ(clicks, 0);  // queued input waits for the frame
    Step();
    EXPECT_EQ(clicks, 1);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ReleaseAwayFromThePressedButtonDoesNotClickEither) {
    int a = 0;
    int b = 0;
    MakeButton("a", nullptr, {540, 960}, a);
    MakeButton("b", nullptr, {540, 400}, b);
    Input::QueuePointerDown({540, 960});
    Input::QueuePointerUp({540, 400});
    Step();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Going back onto the button before letting go still clicks.
    Input::QueuePointerDown({540, 960});
    Input::QueuePointerMove({540, 965});
    Input::QueuePointerUp({545, 960});
    Step();
    EXPECT_EQ(a, 1);
}

TEST_F(InputTest, TheTopmostGraphicTakesThePressAndItsLabelPassesItToTheButton) {
    int below = 0;
    int above = 0;
    MakeButton("below", nullptr, {540, 960}, below);
    Button* top = MakeButton("above", nullptr, {540, 960}, above);
    Box("Label", &top->GetGameObject(), {540, 960}, {100, 50})->AddComponent<Text>();
    Input::QueueTap({540, 960});
    Step();
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(EventSystem::PressTargetAt({540, 960}), &top->GetGameObject());
}

TEST_F(InputTest, CanvasGroupsAndActiveFlagsDecideWhoGetsTheTap) {
    struct Case {
        const char* name;
        bool interactable;
        bool blocks;
        bool coverActive;
        int coverClicks;
        int belowClicks;
    };
    for (const Case c : {Case{"open cover", true, true, true, 1, 0},
                         Case{"not interactable: blocks and does nothing", false, true, true, 0, 0},
                         Case{"not blocking: the tap goes through", true, false, true, 0, 1},
                         Case{"inactive cover gets nothing", true, true, false, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        int cover = 0;
        int below = 0;
        MakeButton("below", nullptr, {540, 960}, below);
        GameObject* group = GameObject::Create("Group");
        group->Transform().SetAnchors({0, 0}, {1, 1});
        group->Transform().SetSizeDelta({0, 0});
        auto* canvasGroup = group->AddComponent<CanvasGroup>();
        canvasGroup->SetInteractable(c.interactable);
        canvasGroup->SetBlocksRaycasts(c.blocks);
        Button* coverButton = MakeButton("cover", group, {540, 960}, cover);
        coverButton->GetGameObject().SetActive(c.coverActive);
        Input::QueueTap({540, 960});
        Step();
        EXPECT_EQ(cover, c.coverClicks);
        EXPECT_EQ(below, c.belowClicks);
    }
}

TEST_F(InputTest, DisabledGraphicsAndNonTargetsAreNotHit) {
    int clicks = 0;
    Button* button = MakeButton("b", nullptr, {540, 960}, clicks);
    button->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast({540, 960}), nullptr);
    button->GetComponent<Image>()->SetRaycastTarget(true);
    button->GetComponent<Image>()->SetEnabled(false);
    Input::QueueTap({540, 960});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, AButtonDestroyedByItsOwnClickIsGoneAtTheEndOfTheFrame) {
    int clicks = 0;
    Button* button = MakeButton("b", nullptr, {540, 960}, clicks);
    Ref<GameObject> object = &button->GetGameObject();
    subscriptions.push_back(button->onClick.Subscribe([&object] { GameObject::Destroy(object.Get()); }));
    Input::QueueTap({540, 960});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object, nullptr);
}

TEST_F(InputTest, KeyDownHoldsForTheFrameItLandsInAndTheBackKeyHasTwoNames) {
    int backs = 0;
    std::vector<std::string> keys;
    auto backSub = Input::OnBackKey().Subscribe([&] { ++backs; });
    auto keySub = Input::OnKeyDown().Subscribe([&](const std::string& k) { keys.push_back(k); });
    Input::QueueKeyDown("escape");
    Input::QueueKeyDown("AC Back");
    Input::QueueKeyDown("A");
    Step();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("A"));
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Back", "a"}));
    Step();
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_FALSE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));
    Input::QueueKeyUp("a");
    Step();
    EXPECT_FALSE(Input::GetKey("a"));
}

TEST_F(InputTest, KeyNamesAreCanonical) {
    struct Case {
        const char* given;
        const char* canonical;
    };
    for (const Case c : {Case{"Return", "Return"}, Case{"enter", "Return"}, Case{"Backspace", "BackSpace"},
                         Case{"BackSpace", "BackSpace"}, Case{"ESC", "Escape"}, Case{"Q", "q"},
                         Case{"É", "é"}, Case{"F5", "F5"}}) {
        EXPECT_EQ(Input::CanonicalKeyName(c.given), c.canonical) << c.given;
    }
}

TEST_F(InputTest, StateDoesNotLeakAcrossAnEngineReset) {
    Input::QueueKeyDown("Escape");
    Step();
    Input::QueueKeyDown("Escape");
    Engine::Reset();
    Step();
    EXPECT_FALSE(Input::BackKeyDown());
}

}  // namespace
