/*
 * Tests single tweens from creation to their end: values over time, delays, loops, clocks,
 * callbacks and the ways a tween can stop. The cases start tweens on a fresh box, step the engine
 * by fixed frames and read the property back, so the expected numbers follow from the elapsed
 * time. The tweens sit in a shared registry that can be asked or told things by target, which is
 * why several cases check both the handle and the registry. Stopping by kill or by loss of the
 * target leaves the completion callback silent, while completing runs it once.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::Ease;
using tween::LoopType;
using tween::Tweens;
using tween::UpdateMode;

namespace {

constexpr float kStep = 0.25f;  // exact in binary: positions land on the chosen times

class TweensTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = GameObject::Create("box");
    }
    float X() const { return box->Transform().AnchoredPosition().x; }
    // Steps the loop until `seconds` of game time have passed, in kStep frames.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    GameObject* box = nullptr;
};

// The pass lasts 1 s and covers 0 to 10, so the whole part of `at` is the number of finished
// passes and the fraction is the place within the current one. An incremental loop at 4.5 s has
// gained 4 * 10 and is halfway through the next pass: 45. An endless yoyo at 3.25 s is in its
// fourth pass, going back: 10 - 2.5 = 7.5.
TEST_F(TweensTest, ValuesAtChosenTimesForEveryLoopType) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        float at;
        float x;
        bool active;
    };
    const Case cases[] = {
        {LoopType::kRestart, 1, Ease::kLinear, 0.25f, 2.5f, true},
        {LoopType::kRestart, 1, Ease::kOutBack, 0.5f, 10.876975f, true},
        {LoopType::kRestart, 1, Ease::kInBack, 0.5f, -0.876975f, true},
        {LoopType::kRestart, 1, Ease::kLinear, 1.0f, 10.0f, false},
        {LoopType::kRestart, 2, Ease::kLinear, 1.25f, 2.5f, true},
        {LoopType::kRestart, 2, Ease::kLinear, 2.0f, 10.0f, false},
        {LoopType::kYoyo, 2, Ease::kLinear, 1.25f, 7.5f, true},
        {LoopType::kYoyo, 2, Ease::kLinear, 2.0f, 0.0f, false},
        {LoopType::kYoyo, 3, Ease::kLinear, 3.0f, 10.0f, false},
        {LoopType::kYoyo, 2, Ease::kOutQuad, 1.5f, 7.5f, true},  // backwards pass mirrors the curve
        {LoopType::kIncremental, 2, Ease::kLinear, 1.25f, 12.5f, true},
        {LoopType::kIncremental, 3, Ease::kLinear, 3.0f, 30.0f, false},
        {LoopType::kRestart, -1, Ease::kLinear, 3.5f, 5.0f, true},
        {LoopType::kYoyo, -1, Ease::kLinear, 3.25f, 7.5f, true},
        {LoopType::kIncremental, -1, Ease::kLinear, 4.5f, 45.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at "
                                        << c.at);
        // Clears the previous row's tweens and objects. The old box pointer is no longer usable
        // afterwards, so a new box is made.
        Engine::Reset();
        box = GameObject::Create("box");
        auto h = Tweens::AnchorPosX(*box, 10.0f, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(X(), c.x, 1e-4f);
        // The handle and the lookup by target have to agree about whether the tween is still
        // running.
        EXPECT_EQ(h.IsActive(), c.active);
        EXPECT_EQ(Tweens::IsTweening(box), c.active);
    }
}

TEST_F(TweensTest, UnevenFrameStepsGiveTheSameValueAtTheSameTime) {
    Tweens::Scale(*box, 2.0f, 0.3f);
    Step(1, 0.1f);
    Step(1, 0.05f);
    Step(1, 0.05f);  // 0.2 s in
    // 0.2 of 0.3 s is two thirds of the way from 1 to 2, whatever the sizes of the steps that led
    // there.
    EXPECT_NEAR(box->Transform().LocalScale().x, 1.0f + 2.0f / 3.0f, 1e-5f);
    Step(1, 0.1f);  // float steps summing a hair under 0.3 still land exactly on the end
    EXPECT_EQ(box->Transform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(Tweens::IsTweening(box));
}

TEST_F(TweensTest, DelayWaitsAndTakesTheStartValueWhenItEnds) {
    int starts = 0;
    Tweens::AnchorPosX(*box, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.25f);
    EXPECT_EQ(X(), 0.0f);
    box->Transform().SetAnchoredPosition({4.0f, 0.0f});  // moved during the delay
    Run(0.25f);
    EXPECT_EQ(starts, 1);
    // The delay has just ended, so the tween has started but not moved. It took 4 as its start
    // rather than the 0 it was created at.
    EXPECT_EQ(X(), 4.0f);
    Run(0.5f);
    // Halfway from 4 to 10.
    EXPECT_NEAR(X(), 7.0f, 1e-5f);
    Run(1.0f);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(starts, 1);
}

// Starts a tween from inside its Update on the first frame.
class StartsTweenInUpdate : public Component {
protected:
    void Update() override {
        // Without this guard a new tween would be created in each frame.
        if (!done_) {
            done_ = true;
            Tweens::AnchorPosX(GetGameObject(), 10.0f, 1.0f);
        }
    }
    bool done_ = false;
};

TEST_F(TweensTest, ATweenMadeDuringAFrameCountsFromTheNextOne) {
    box->AddComponent<StartsTweenInUpdate>();
    Run(0.25f);
    // The tween was created during this frame, so the frame's 0.25 s is not counted towards it.
    EXPECT_EQ(X(), 0.0f);
    Run(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-5f);
}

TEST_F(TweensTest, EveryPropertyReachesItsEndValue) {
    GameObject* child = GameObject::Create("child");  // not under box: its world position stays put
    auto* image = box->AddComponent<Image>();
    auto* group = child->AddComponent<CanvasGroup>();
    float value = 1.0f;
    Tweens::Scale(*box, Vector3{2, 3, 1}, 0.5f);
    Tweens::Move(*child, Vector2{300, 400}, 0.5f);
    Tweens::AnchorPosY(*box, -120.0f, 0.5f);
    Tweens::Rotate(*box, -10.0f, 0.5f);
    Tweens::Color(*image, Color{1, 0, 0, 0.5f}, 0.5f);
    Tweens::Fade(*group, 0.25f, 0.5f);
    // Has no target object; the value is read and written through the two lambdas. They capture a
    // local by reference, so the tween has to end before the test does.
    Tweens::Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(box->Transform().LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_NEAR(child->Transform().Position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(child->Transform().Position().y, 400.0f, 1e-3f);
    EXPECT_EQ(box->Transform().AnchoredPosition().y, -120.0f);
    EXPECT_EQ(box->Transform().LocalRotation(), -10.0f);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(group->Alpha(), 0.25f);
    EXPECT_EQ(value, 3.0f);
    // Finished tweens must also leave the registry, not merely stop changing their values.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, KillByTargetStopsWhereItIsWithoutCompletion) {
    auto* image = box->AddComponent<Image>();
    int completions = 0;
    Tweens::AnchorPosX(*box, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Fade(*image, 0.0f, 1.0f);
    Run(0.5f);
    // One, not two: the fade belongs to the image component, and a kill by object does not reach
    // it.
    EXPECT_EQ(Tweens::Kill(box), 1);
    EXPECT_FALSE(Tweens::IsTweening(box));
    EXPECT_TRUE(Tweens::IsTweening(image));  // the image's fade has its own target
    Run(1.0f);
    EXPECT_NEAR(X(), 5.0f, 1e-5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    int completions = 0;
    auto h = Tweens::AnchorPosX(*box, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
    Run(0.25f);  // still in its delay
    // Completing during the delay skips the rest of the wait and goes straight to the end value.
    EXPECT_EQ(Tweens::Complete(box), 1);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 1);
    // Further completions, by handle or by target, must find nothing left to finish.
    h.Complete();
    Tweens::Complete(box);
    Run(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, CompletingAnEndlessYoyoEndsAfterItsFirstPass) {
    Tweens::Scale(*box, 1.5f, 0.5f).SetLoops(-1, LoopType::kYoyo);
    Run(0.75f);
    Tweens::Kill(box, true);
    // At 0.75 s the yoyo is halfway back, at 1.25. An endless loop has no last pass, so completing
    // it lands on the end of the first.
    EXPECT_EQ(box->Transform().LocalScale().x, 1.5f);
    EXPECT_FALSE(Tweens::IsTweening(box));
}

TEST_F(TweensTest, ATweenCompletedFromItsOwnCallbackFinishesOnce) {
    int completions = 0;
    // Declared ahead of the assignment so that the callback can capture it by reference. By the
    // time a frame runs the callback, the handle has been filled in.
    tween::TweenHandle h;
    h = Tweens::AnchorPosX(*box, 10.0f, 1.0f).OnUpdate([&] { h.Complete(); }).OnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, ATweenDiesSilentlyWithItsTarget) {
    auto* image = box->AddComponent<Image>();
    int calls = 0;
    auto h = Tweens::AnchorPosX(*box, 10.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tweens::Fade(*image, 0.0f, 1.0f).OnComplete([&] { ++calls; });
    Tweens::DelayedCall(0.75f, [&] { ++calls; }, box);
    Run(0.5f);
    // Read here instead of being a fixed number, because OnUpdate has already been counting during
    // the frames before the destruction.
    const int before = calls;
    GameObject::Destroy(box);  // outside a frame: gone at once, image and all
    Run(1.0f);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Destroys its object from Update on a chosen frame: the destruction lands at the frame's end.
class SelfDestruct : public Component {
public:
    int frame = 0;

protected:
    void Update() override {
        if (Time::FrameCount() == frame) {
            GameObject::Destroy(&GetGameObject());
        }
    }
};

TEST_F(TweensTest, ATargetDestroyedDuringAFrameStopsItsTweenFromTheNextFrame) {
    // The tween needs three frames of 0.25 s, so losing its target at the end of frame 2 leaves it
    // one frame short of completing.
    box->AddComponent<SelfDestruct>()->frame = 2;
    int completions = 0;
    Tweens::AnchorPosX(*box, 10.0f, 0.75f).OnComplete([&] { ++completions; });
    Run(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, UpdateModesFollowTheirClocks) {
    GameObject* realtime = GameObject::Create("realtime");
    GameObject* fixed = GameObject::Create("fixed");
    Time::SetFixedDeltaTime(0.125f);
    Tweens::AnchorPosX(*box, 10.0f, 1.0f);
    Tweens::AnchorPosX(*realtime, 10.0f, 1.0f).SetUpdate(UpdateMode::kUnscaled);
    Tweens::AnchorPosX(*fixed, 10.0f, 1.0f).SetUpdate(UpdateMode::kFixed);
    // With game time stopped, the tween on unscaled time is the one that moves, reaching 5 after
    // 0.5 s.
    Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_NEAR(realtime->Transform().AnchoredPosition().x, 5.0f, 1e-5f);
    EXPECT_EQ(fixed->Transform().AnchoredPosition().x, 0.0f);
    Time::SetTimeScale(0.5f);
    Run(0.5f);  // 0.25 s of game time: two fixed steps
    EXPECT_NEAR(X(), 2.5f, 1e-5f);
    EXPECT_NEAR(fixed->Transform().AnchoredPosition().x, 2.5f, 1e-5f);
    // The unscaled tween has now seen 0.5 + 0.5 = 1 s, its full duration, while the other two have
    // seen 0.25 s.
    EXPECT_EQ(realtime->Transform().AnchoredPosition().x, 10.0f);
}

TEST_F(TweensTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    auto h = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Run(0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(h.IsActive());
    Run(0.25f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, SetUpAfterTheStartIsRefusedAndLogged) {
    auto h = Tweens::AnchorPosX(*box, 10.0f, 1.0f);
    Run(0.25f);
    h.SetLoops(3);
    EXPECT_TRUE(Logged("SetLoops ignored"));
    Run(0.75f);
    // Had the three loops been accepted, the tween would still be running after 1 s.
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweensTest, AThrowingCallbackIsLoggedAndTheTweenStillEnds) {
    Tweens::AnchorPosX(*box, 10.0f, 0.5f).OnUpdate([] { throw std::runtime_error("boom"); });
    // Two frames, and the callback throws on update. The exception must not escape the step or
    // keep the value from reaching its end.
    Run(0.5f);
    EXPECT_TRUE(Logged("Exception in a tween callback: boom"));
    EXPECT_EQ(X(), 10.0f);
}

TEST_F(TweensTest, AnEngineResetDropsEveryTween) {
    int calls = 0;
    Tweens::DelayedCall(0.25f, [&] { ++calls; });
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    box = GameObject::Create("box");
    Tweens::AnchorPosX(*box, 10.0f, 0.5f);
    // Runs past the 0.25 s at which the dropped call would have fired, and shows that new tweens
    // work after a reset.
    Run(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(X(), 10.0f);
}

}  // namespace
