#include "platform/engine/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Button.h"
#include "platform/engine/InputTestSupport.h"

using namespace engine;
using input_test::Box;

namespace {

// A 600 x 600 view in the middle of the screen over content 3000 high whose top starts at the
// view's top.
class ScrollRectTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = Box("Scroll", nullptr, {540, 960}, {600, 600});
        scroll = root->AddComponent<ScrollRect>();
        GameObject* viewport = GameObject::Create("Viewport", root);
        viewport->Transform().SetAnchors({0, 0}, {1, 1});
        viewport->Transform().SetSizeDelta({0, 0});
        content = GameObject::Create("Content", viewport);
        content->Transform().SetAnchors({0, 1}, {1, 1});
        content->Transform().SetPivot({0.5f, 1});
        content->Transform().SetSizeDelta({0, 3000});
        content->Transform().SetAnchoredPosition({0, 0});
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
    }
    float ContentY() const { return content->Transform().AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAlongTheScrollAxisOnly) {
    input_test::Drag({540, 800}, {600, 1000}, 10);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, AfterReleaseTheContentGlidesAndSlowsByTheDecelerationRate) {
    input_test::Drag({540, 800}, {540, 1000}, 10);
    Input::QueuePointerUp({540, 1000});
    Step();
    EXPECT_FALSE(scroll->IsDragging());
    const float v0 = scroll->Velocity().y;
    ASSERT_GT(v0, 500.0f);  // about 20 units a frame at release
    const float released = ContentY();
    float y = released;
    const float dt = 1.0f / 60.0f;
    float expectedV = v0;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        expectedV *= std::pow(0.135f, dt);
        EXPECT_NEAR(ContentY() - y, expectedV * dt, 1e-3f);
        y = ContentY();
    }
    Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    const float rest = ContentY();
    Step(10);
    EXPECT_EQ(ContentY(), rest);
    // The whole glide is the geometric sum of the frame moves.
    const float q = std::pow(0.135f, dt);
    EXPECT_NEAR(rest - released, v0 * dt * q / (1.0f - q), 1.0f);
}

TEST_F(ScrollRectTest, TheContentStopsAtBothEnds) {
    input_test::Drag({540, 1000}, {540, 700}, 10);  // pulling down past the top
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    Input::QueuePointerUp({540, 700});
    Step();
    content->Transform().SetAnchoredPosition({0, 2350});
    input_test::Drag({540, 700}, {540, 1200}, 10);
    EXPECT_FLOAT_EQ(ContentY(), 2400.0f);  // 3000 of content in a 600 view
    Input::QueuePointerUp({540, 1200});
    Step(120);
    EXPECT_FLOAT_EQ(ContentY(), 2400.0f);
}

TEST_F(ScrollRectTest, WheelTurnsScrollBySensitivityAndShowTheTopWhenTurnedAway) {
    Input::QueueWheel({540, 960}, {0, -2});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 120.0f);
    Input::QueueWheel({540, 960}, {0, 1});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 60.0f);
    Input::QueueWheel({100, 100}, {0, -1});  // not over the view
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 60.0f);
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    Button* button = Box("Item", content, {540, 900}, {300, 100})->AddComponent<Button>();
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    input_test::Drag({540, 900}, {540, 960}, 3);
    Input::QueuePointerUp({540, 960});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(ContentY(), 60.0f);  // gliding on
    // A small wobble under the threshold is still a tap, and a press stops the glide.
    Input::QueuePointerDown({540, 960});
    Input::QueuePointerMove({545, 965});
    Input::QueuePointerUp({545, 965});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsNotTappable) {
    int clicks = 0;
    Button* button = Box("Item", content, {540, 400}, {300, 100})->AddComponent<Button>();  // below the view
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    Input::QueueTap({540, 400});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 2400.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 1800.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, ContentPushedPastAnEndByCodeSpringsBack) {
    content->Transform().SetAnchoredPosition({0, 3000});
    Step(120);
    EXPECT_NEAR(ContentY(), 2400.0f, 0.01f);
}

}  // namespace
