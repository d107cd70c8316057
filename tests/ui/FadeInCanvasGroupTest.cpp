#include "ui/FadeInCanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "ui/FadeOutCanvasGroup.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class FadeInCanvasGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("coins");
        group = object->AddComponent<CanvasGroup>();
    }
    template <typename T>
    T* AddLinear() {
        auto* anim = object->AddComponent<T>();
        anim->startingEase = tween::Ease::kLinear;
        anim->endingEase = tween::Ease::kLinear;
        return anim;
    }

    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(FadeInCanvasGroupTest, InstantStopThenPlayFadesInAfterTheDelay) {
    auto* fade = AddLinear<FadeInCanvasGroup>();
    fade->startingAnimDelay = 0.25f;
    int calls = 0;
    fade->StopInstant();
    EXPECT_EQ(group->Alpha(), 0.0f);
    fade->Play([&] { ++calls; });
    Step(1, 0.25f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    Step(1, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    Step(1, 0.25f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeInCanvasGroupTest, FadesStartFromTheCurrentOpacityAndReplaceEachOther) {
    auto* fade = AddLinear<FadeInCanvasGroup>();
    int hidden = 0;
    fade->Stop([&] { ++hidden; });
    Step(1, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    fade->Play(nullptr);  // from 0.5 to 1 over 0.5 s
    Step(1, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-5f);
    Step(4, 0.25f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(hidden, 0);
}

TEST_F(FadeInCanvasGroupTest, FadeOutMirrorsFadeIn) {
    auto* fade = AddLinear<FadeOutCanvasGroup>();
    fade->endingAnimDelay = 0.25f;
    fade->Play(nullptr);
    Step(3, 0.25f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    fade->StopInstant();
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(FadeInCanvasGroupTest, AutoShowPlaysWhenTheComponentStarts) {
    group->SetAlpha(0.0f);
    auto* fade = AddLinear<FadeInCanvasGroup>();
    fade->autoShowOnStart = true;
    Step(3, 0.25f);  // Start in the first frame, then 0.5 s of fading
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(FadeInCanvasGroupTest, WithoutACanvasGroupItLogsAndStillCallsBack) {
    GameObject* bare = GameObject::Create("bare");
    auto* fade = bare->AddComponent<FadeInCanvasGroup>();
    int calls = 0;
    fade->Play([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Logged("needs a CanvasGroup"));
}

}  // namespace
