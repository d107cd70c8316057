#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/os/FrameLoop.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::LoopType;
using tween::Tweens;

namespace {

constexpr float kStep = 0.25f;  // exact in binary
constexpr int kFramesToSleep = static_cast<int>(Idle::kSleepAfterSeconds / kStep);

class IdleRestTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = GameObject::Create("box");
    }
    float X() const { return box->Transform().AnchoredPosition().x; }
    GameObject* box = nullptr;
};

TEST_F(IdleRestTest, EndlessLoopsFinishTheirPassThenHoldUntilInput) {
    struct Case {
        LoopType type;
        float rest;  // x once the pass under way at sleep has ended
    };
    // 0 -> 10 in 5 s: asleep at 12 s, the pass (or the yoyo's there-and-back) in progress ends.
    const Case cases[] = {{LoopType::kRestart, 0.0f}, {LoopType::kYoyo, 0.0f}, {LoopType::kIncremental, 30.0f}};
    for (const Case& c : cases) {
        Engine::Reset();
        box = GameObject::Create("box");
        Tweens::AnchorPosX(*box, 10.0f, 5.0f).SetLoops(-1, c.type);
        Step(kFramesToSleep - 1, kStep);
        EXPECT_FALSE(Idle::Asleep());
        const float before = X();
        Step(1, kStep);
        EXPECT_TRUE(Idle::Asleep());
        EXPECT_NE(X(), before) << "the pass under way goes on";
        Step(40, kStep);  // 10 s: past the end of any pass under way
        EXPECT_FLOAT_EQ(X(), c.rest) << static_cast<int>(c.type);
        const uint64_t changes = RectTransform::ChangeCount();
        Step(40, kStep);
        EXPECT_EQ(RectTransform::ChangeCount(), changes) << "nothing moves: nothing to draw";
        EXPECT_FALSE(Idle::Moving());
        EXPECT_TRUE(Tweens::IsTweening(box)) << "held, not killed";

        Input::QueueKeyDown("a");
        Step(1, kStep);
        EXPECT_FALSE(Idle::Asleep());
        EXPECT_NE(X(), c.rest) << "the loop goes on from its rest";
        EXPECT_NE(RectTransform::ChangeCount(), changes);
    }
}

TEST_F(IdleRestTest, FiniteTweensAndTimersRunOnWhileAsleep) {
    GameObject* other = GameObject::Create("other");
    Tweens::Scale(*other, Vector3{2.0f, 2.0f, 1.0f}, 0.5f).SetLoops(-1, LoopType::kYoyo);
    Step(kFramesToSleep + 8, kStep);
    ASSERT_TRUE(Idle::Asleep());
    EXPECT_FALSE(Idle::Moving());

    bool done = false;
    Tweens::AnchorPosX(*box, 10.0f, 1.0f).SetDelay(0.5f).OnComplete([&done] { done = true; });
    Step(1, kStep);
    EXPECT_TRUE(Idle::Moving()) << "a finite tween in its delay still counts as moving";
    Step(3, kStep);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    Step(2, kStep);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Idle::Asleep());
    EXPECT_FLOAT_EQ(other->Transform().LocalScale().x, 1.0f) << "the loop rests all along";
}

// The frame loop runs a sleeping game slowly only after a frame in which nothing moved.
TEST_F(IdleRestTest, TheLoopRestsOnlyAfterAStillFrameOfASleepingGame) {
    Tweens::AnchorPosX(*box, 10.0f, 5.0f).SetLoops(-1, LoopType::kYoyo);
    uint64_t changes = RectTransform::ChangeCount();
    Step(1, kStep);
    EXPECT_FALSE(FrameLoop::Resting(changes)) << "awake";
    Step(kFramesToSleep + 40, kStep);  // asleep, and past the end of the yoyo's pass
    ASSERT_TRUE(Idle::Asleep());
    changes = RectTransform::ChangeCount();
    Step(1, kStep);
    EXPECT_TRUE(FrameLoop::Resting(changes));
    box->Transform().SetSizeDelta({5.0f, 5.0f});  // something changed in the frame
    EXPECT_FALSE(FrameLoop::Resting(changes));
    changes = RectTransform::ChangeCount();
    Tweens::Scale(*box, Vector3{2.0f, 2.0f, 1.0f}, 1.0f);
    Step(1, kStep);
    EXPECT_FALSE(FrameLoop::Resting(changes)) << "a finite tween on its way";
}

// A frame loop waiting on a timer hears of each input as it is queued (the page's driver queues
// its taps and keys this way), and of window events, so it can run the next frame at once.
int heardWakes = 0;
void HearWake() { ++heardWakes; }

TEST_F(IdleRestTest, QueuedInputAndWindowEventsReachTheWakeListener) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"tap", [] { Input::QueueTap({10.0f, 10.0f}); }},
        {"pointer down", [] { Input::QueuePointerDown({10.0f, 10.0f}); }},
        {"key", [] { Input::QueueKeyDown("A"); }},
        {"text", [] { Input::QueueText("a"); }},
        {"focus", [] { Application::SetFocused(true); }},
        {"pause", [] { Application::SetPaused(false); }},
    };
    Idle::SetWakeListener(HearWake);
    for (const auto& [name, input] : cases) {
        Step(kFramesToSleep + 1, kStep);
        ASSERT_TRUE(Idle::Asleep()) << name;
        heardWakes = 0;
        input();
        EXPECT_GE(heardWakes, 1) << name;
        EXPECT_FALSE(Idle::Asleep()) << name;
    }
    Idle::SetWakeListener(nullptr);
}

// A repeating call made for an ambient loop skips its repeats while the game sleeps; a plain
// repeating call (a countdown's tick) does not.
class Counter : public Component {
public:
    void Start() override {
        InvokeAmbient([this] { ++ambient; }, 1.0f, 1.0f);
        InvokeRepeating([this] { ++ticks; }, 1.0f, 1.0f);
    }
    int ambient = 0;
    int ticks = 0;
};

TEST_F(IdleRestTest, AmbientRepeatsSkipWhileAsleepTimersTickOn) {
    auto* counter = box->AddComponent<Counter>();
    Step(kFramesToSleep + 1, kStep);  // 12.25 s: asleep from 12 s on
    EXPECT_EQ(counter->ambient, 11);
    EXPECT_EQ(counter->ticks, 12);
    Step(20, kStep);  // 17.25 s
    EXPECT_EQ(counter->ambient, 11);
    EXPECT_EQ(counter->ticks, 17);
    Input::QueueTap({1.0f, 1.0f});
    Step(4, kStep);  // 18.25 s
    EXPECT_EQ(counter->ambient, 12);
    EXPECT_EQ(counter->ticks, 18);
}

}  // namespace
