#include "ui/PopupMoveOut.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "services/SceneSwitcher.h"
#include "ui/PopupFixture.h"

namespace {

using ui_test::PopupTest;

class PopupMoveOutTest : public PopupTest {
protected:
    // A bar anchored 120 units below the top of the screen, sliding with the default move.
    PopupMoveOut* MakeBar() {
        engine::GameObject* bar = engine::GameObject::Create("TopBar");
        bar->Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        bar->Transform().SetAnchoredPosition({0.0f, -120.0f});
        bar->AddComponent<ShowHideRectTransformMoveAnim>();
        auto* mover = bar->AddComponent<PopupMoveOut>();
        mover->OnPopupIsShown = [this] { ++awayCalls; };
        mover->OnPopupIsHidden = [this] { ++backCalls; };
        return mover;
    }
    static float Y(PopupMoveOut* mover) { return mover->GetRectTransform().AnchoredPosition().y; }

    int awayCalls = 0;
    int backCalls = 0;
};

TEST_F(PopupMoveOutTest, SlidesAwayWhilePopupsAreOpenAndBackWhenTheLastCloses) {
    PopupMoveOut* bar = MakeBar();
    Popup* a = Show("A");
    Popup* b = Show("B");
    Settle();
    EXPECT_FLOAT_EQ(Y(bar), 240.0f);
    EXPECT_EQ(awayCalls, 2);

    b->OnClosePressed();
    Settle();
    EXPECT_FLOAT_EQ(Y(bar), 240.0f);

    a->OnClosePressed();
    Settle();
    EXPECT_FLOAT_EQ(Y(bar), -120.0f);
    EXPECT_EQ(backCalls, 1);
}

TEST_F(PopupMoveOutTest, APopupThatDoesNotHideOthersLeavesTheBarInPlace) {
    PopupMoveOut* bar = MakeBar();
    Popup* quiet = Show("Quiet");
    Settle();
    quiet->OnClosePressed();
    Settle();
    EXPECT_FLOAT_EQ(Y(bar), -120.0f);
    EXPECT_EQ(awayCalls + backCalls, 0);
}

TEST_F(PopupMoveOutTest, IgnoredNamesTable) {
    struct Case {
        std::vector<std::string> ignored, closingIgnored, openingIgnored;
        int away, back;
        float finalY;
    };
    const Case cases[] = {
        {{"A"}, {}, {}, 0, 0, -120.0f},
        {{}, {"A"}, {}, 1, 0, 240.0f},
        // Not moved away, but still asked to come back: the show runs from the hidden side.
        {{}, {}, {"A"}, 0, 1, -120.0f},
        {{}, {"A"}, {"A"}, 0, 0, -120.0f},
        {{}, {}, {"B"}, 1, 1, -120.0f},
    };
    for (const Case& c : cases) {
        PopupMoveOut* bar = MakeBar();
        bar->ignoredPopups = c.ignored;
        bar->closingIgnoredPopups = c.closingIgnored;
        bar->openingIgnoredPopups = c.openingIgnored;
        awayCalls = backCalls = 0;
        Popup* a = Show("A");
        Settle();
        a->OnClosePressed();
        Settle();
        EXPECT_EQ(awayCalls, c.away);
        EXPECT_EQ(backCalls, c.back);
        EXPECT_FLOAT_EQ(Y(bar), c.finalY);
        engine::GameObject::Destroy(&bar->GetGameObject());
        Step();
    }
}

TEST_F(PopupMoveOutTest, WithoutAMoveAnimationTheElementShrinksAndGrowsBack) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->AddComponent<ShowHideScaleAnim>();
    button->AddComponent<PopupMoveOut>();
    Popup* a = Show("A");
    Settle();
    EXPECT_EQ(button->Transform().LocalScale(), engine::Vector3::Zero());
    a->OnClosePressed();
    Settle();
    EXPECT_EQ(button->Transform().LocalScale(), engine::Vector3::One());
}

TEST_F(PopupMoveOutTest, ASceneSwitchMovesTheElementAwayAtOnce) {
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    PopupMoveOut* bar = MakeBar();
    SceneSwitcher::LoadScene("Next", 2.0f);
    Step(45);
    EXPECT_FLOAT_EQ(Y(bar), 240.0f);
    EXPECT_EQ(awayCalls, 1);
}

TEST_F(PopupMoveOutTest, AnInactiveElementDoesNotReact) {
    PopupMoveOut* bar = MakeBar();
    bar->GetGameObject().SetActive(false);
    Show("A");
    Settle();
    EXPECT_EQ(awayCalls, 0);
    EXPECT_FLOAT_EQ(Y(bar), -120.0f);
}

}  // namespace
