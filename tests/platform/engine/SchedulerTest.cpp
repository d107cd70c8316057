#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Host : public Component {};

class SchedulerTest : public testing_support::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

Routine WaitSecondsThenMark(float seconds, int& frameSeen) {
    co_await WaitForSeconds{seconds};
    frameSeen = Time::FrameCount();
}

TEST_F(SchedulerTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    struct Case {
        float wait;
        float step;
        int frame;
    };
    for (const Case c : {Case{0.5f, 1.0f / 60.0f, 30}, Case{0.3f, 0.1f, 3}, Case{0.25f, 0.1f, 3},
                         Case{0.0f, 0.1f, 1}}) {
        SCOPED_TRACE(c.wait);
        Engine::Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
        int seen = -1;
        host->StartCoroutine(WaitSecondsThenMark(c.wait, seen));
        Step(40, c.step);
        EXPECT_EQ(seen, c.frame);
    }
}

TEST_F(SchedulerTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    int scaled = -1;
    int real = -1;
    host->StartCoroutine(WaitSecondsThenMark(0.5f, scaled));
    host->StartCoroutine([](int& out) -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        out = Time::FrameCount();
    }(real));
    Time::SetTimeScale(0.5f);
    Step(100, 0.1f);
    EXPECT_EQ(real, 5);
    EXPECT_EQ(scaled, 10);
}

TEST_F(SchedulerTest, NextFrameEndOfFrameAndNestedRoutines) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& out) -> Routine {
        out.push_back("inner start " + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        out.push_back("inner end " + std::to_string(Time::FrameCount()));
    };
    auto outer = [&inner](std::vector<std::string>& out) -> Routine {
        out.push_back("outer " + std::to_string(Time::FrameCount()));
        co_await inner(out);
        out.push_back("after inner " + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        out.push_back("end of frame " + std::to_string(Time::FrameCount()));
    };
    host->StartCoroutine(outer(log));
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 0", "inner start 0", "inner end 1", "after inner 1",
                                             "end of frame 1"}));
}

TEST_F(SchedulerTest, SequencesStopOneByOneAllAtOnceAndWithTheirComponent) {
    int a = 0;
    int b = 0;
    auto counter = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    const CoroutineId idA = host->StartCoroutine(counter(a));
    host->StartCoroutine(counter(b));
    Step(2);
    host->StopCoroutine(idA);
    Step(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    GameObject::Destroy(&host->GetGameObject());
    Step(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(SchedulerTest, DeactivatingTheObjectStopsItsSequences) {
    int n = 0;
    host->StartCoroutine([](int& count) -> Routine {
        while (true) {
            ++count;
            co_await NextFrame{};
        }
    }(n));
    host->GetGameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(host->StartCoroutine(WaitSecondsThenMark(1, n)), 0u);
    EXPECT_TRUE(Logged("inactive"));
}

TEST_F(SchedulerTest, DelayedCallsFireOnceRepeatAndCancel) {
    int once = 0;
    int repeated = 0;
    host->Invoke([&] { ++once; }, 0.25f);
    const InvokeId rep = host->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.1f);
    const InvokeId cancelled = host->Invoke([&] { once += 100; }, 0.2f);
    host->CancelInvoke(cancelled);
    Step(5, 0.1f);  // t = 0.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    host->CancelInvoke(rep);
    Step(5, 0.1f);
    EXPECT_EQ(repeated, 5);
}

TEST_F(SchedulerTest, AStoppedSequenceMayStopItselfWhileRunning) {
    int after = 0;
    host->StartCoroutine([](Host* h, int& out) -> Routine {
        co_await NextFrame{};
        h->StopAllCoroutines();
        co_await NextFrame{};
        out = 1;
    }(host, after));
    Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

}  // namespace

