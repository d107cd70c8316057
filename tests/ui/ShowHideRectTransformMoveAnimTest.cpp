#include "ui/ShowHideRectTransformMoveAnim.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;
using Direction = ShowHideRectTransformMoveAnim::MoveDirection;

namespace {

class ShowHideRectTransformMoveAnimTest : public testing_support::EngineTest {
protected:
    ShowHideRectTransformMoveAnim* Make(Vector2 anchored) {
        GameObject* g = GameObject::Create("bar");
        g->Transform().SetAnchoredPosition(anchored);
        return g->AddComponent<ShowHideRectTransformMoveAnim>();
    }
    static Vector2 Pos(const ShowHideRectTransformMoveAnim* a) { return a->GetRectTransform().AnchoredPosition(); }
};

TEST_F(ShowHideRectTransformMoveAnimTest, HidesToTheHiddenCoordinateAndShowsBackFromIt) {
    struct Case {
        Direction show, hide;
        float magnitude;
        Vector2 start;
        Vector2 hidden;
    };
    const Case cases[] = {
        {Direction::kToTop, Direction::kToBottom, -1.0f, {30, -120}, {30, 240}},  // mirrored past the anchor
        {Direction::kToTop, Direction::kToBottom, 300.0f, {30, -120}, {30, 180}},
        {Direction::kToRight, Direction::kToLeft, -1.0f, {50, 7}, {-100, 7}},
        {Direction::kToLeft, Direction::kToRight, -400.0f, {50, 7}, {-350, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "magnitude " << c.magnitude << " start " << c.start.x << "," << c.start.y);
        Engine::Reset();
        auto* anim = Make(c.start);
        anim->showDirection = c.show;
        anim->hideDirection = c.hide;
        anim->movementMagnitude = c.magnitude;
        int hidden = 0;
        anim->Stop([&] { ++hidden; });
        Step(5, 0.1f);
        EXPECT_EQ(hidden, 1);
        EXPECT_NEAR(Pos(anim).x, c.hidden.x, 1e-3f);
        EXPECT_NEAR(Pos(anim).y, c.hidden.y, 1e-3f);
        EXPECT_EQ(anim->DefaultPos(), c.start);

        int shown = 0;
        anim->Play([&] { ++shown; });
        Step(1, 0.1f);
        EXPECT_NE(Pos(anim), c.hidden);  // on its way
        Step(4, 0.1f);
        EXPECT_EQ(shown, 1);
        EXPECT_NEAR(Pos(anim).x, c.start.x, 1e-3f);
        EXPECT_NEAR(Pos(anim).y, c.start.y, 1e-3f);
    }
}

TEST_F(ShowHideRectTransformMoveAnimTest, PlayStartsFromTheHiddenPlaceEvenWhenShownBefore) {
    auto* anim = Make({0, -120});
    anim->startingAnimDelay = 0.3f;
    anim->Play(nullptr);
    EXPECT_EQ(Pos(anim), (Vector2{0, 240}));  // placed at once, moves after the delay
    Step(3, 0.1f);
    EXPECT_NEAR(Pos(anim).y, 240.0f, 1e-3f);
    Step(5, 0.1f);
    EXPECT_NEAR(Pos(anim).y, -120.0f, 1e-3f);
}

TEST_F(ShowHideRectTransformMoveAnimTest, RepeatedRequestsOnlyRunTheCallback) {
    auto* anim = Make({0, -120});
    anim->StopInstant();
    EXPECT_EQ(Pos(anim), (Vector2{0, 240}));
    EXPECT_EQ(anim->CurrentAnimState(), TweenAnim::AnimState::kHiding);
    int calls = 0;
    anim->Stop([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    anim->Play(nullptr);
    anim->Play([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    Step(5, 0.1f);
    EXPECT_NEAR(Pos(anim).y, -120.0f, 1e-3f);
}

TEST_F(ShowHideRectTransformMoveAnimTest, ARecordedDefaultIsKept) {
    auto* anim = Make({0, 0});
    anim->SetDefaultPos({0, 500});  // as a popup mover records it before hiding
    anim->Stop(nullptr);
    Step(5, 0.1f);
    EXPECT_NEAR(Pos(anim).y, -1000.0f, 1e-3f);
    anim->Play(nullptr);
    Step(5, 0.1f);
    EXPECT_NEAR(Pos(anim).y, 500.0f, 1e-3f);
}

}  // namespace
