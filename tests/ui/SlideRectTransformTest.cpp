#include "ui/SlideRectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SlideRectTransformTest : public testing_support::EngineTest {};

TEST_F(SlideRectTransformTest, SlidesTheAnchoredYLinearlyAndCallsBackOnArrival) {
    GameObject* object = GameObject::Create("logo");
    object->Transform().SetAnchoredPosition({7, 50});
    auto* slide = object->AddComponent<SlideRectTransform>();
    int calls = 0;
    slide->SlideVertically(0.5f, -100.0f, [&] { ++calls; });
    Step(1, 0.125f);
    EXPECT_EQ(object->Transform().AnchoredPosition(), (Vector2{7, 25}));
    Step(3, 0.125f);
    EXPECT_EQ(object->Transform().AnchoredPosition(), (Vector2{7, -50}));
    EXPECT_EQ(calls, 1);
    slide->SlideVertically(0.25f, 10.0f, nullptr);  // no callback: fine
    Step(2, 0.125f);
    EXPECT_EQ(object->Transform().AnchoredPosition().y, -40.0f);
}

}  // namespace
