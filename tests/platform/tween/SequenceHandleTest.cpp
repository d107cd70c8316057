/*
 * Tests sequences, which place tweens, pauses and callbacks on one shared timeline. The cases
 * build a sequence, step the engine in quarter-second frames and compare the box's position and
 * scale, or a string the callbacks append to, with values worked out by hand. Together they show
 * that a sequence lives and ends as a unit: killing it, completing it or destroying one target
 * affects everything it holds, and a tween placed inside no longer obeys its own handle.
 */
#include "platform/tween/SequenceHandle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::LoopType;
using tween::Tweens;

namespace {

constexpr float kStep = 0.25f;

class SequenceHandleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = GameObject::Create("box");
    }
    Vector2 Pos() const { return box->Transform().AnchoredPosition(); }
    float ScaleX() const { return box->Transform().LocalScale().x; }
    // Adding 0.5 rounds to the nearest whole frame, so 1.25 s gives 5 steps even if the division
    // comes out slightly low.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    GameObject* box = nullptr;
    std::string log;
};

TEST_F(SequenceHandleTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    auto s = Tweens::Sequence()
                 .Append(Tweens::AnchorPosX(*box, 10.0f, 1.0f))
                 .Join(Tweens::AnchorPosY(*box, 5.0f, 0.5f))
                 .Append(Tweens::AnchorPosX(*box, 0.0f, 1.0f))
                 .Insert(0.5f, Tweens::Scale(*box, 2.0f, 1.0f))
                 .AppendCallback([&] { log += "end;"; });
    // The x tweens take 0 to 1 and 1 to 2. The joined y tween starts with the first of them, and
    // the inserted scale runs from 0.5 to 1.5, so neither makes the timeline longer.
    EXPECT_FLOAT_EQ(s.Length(), 2.0f);
    struct Expect {
        float x, y, scale;
    };
    const Expect expected[] = {
        {2.5f, 2.5f, 1.0f},  // 0.25
        {5.0f, 5.0f, 1.0f},  // 0.5: the joined tween is done, the inserted one starts
        {7.5f, 5.0f, 1.25f},
        {10.0f, 5.0f, 1.5f},  // 1.0: the second x tween starts from where the first ended
        {7.5f, 5.0f, 1.75f},
        {5.0f, 5.0f, 2.0f},
        {2.5f, 5.0f, 2.0f},
        {0.0f, 5.0f, 2.0f},  // 2.0
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(Time::TimeSinceStart());
        Run(kStep);
        EXPECT_NEAR(Pos().x, e.x, 1e-4f);
        EXPECT_NEAR(Pos().y, e.y, 1e-4f);
        EXPECT_NEAR(ScaleX(), e.scale, 1e-4f);
    }
    EXPECT_EQ(log, "end;");
    EXPECT_FALSE(s.IsActive());
    // Running on past the end shows that the callback does not fire again.
    Run(1.0f);
    EXPECT_EQ(log, "end;");
}

TEST_F(SequenceHandleTest, CallbacksAndIntervalsRunAtTheirTimes) {
    Tweens::Sequence()
        .AppendCallback([&] { log += "a@" + std::to_string(Time::FrameCount()) + ";"; })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log += "b@" + std::to_string(Time::FrameCount()) + ";"; })
        .InsertCallback(0.25f, [&] { log += "c@" + std::to_string(Time::FrameCount()) + ";"; })
        .OnComplete([&] { log += "done;"; });
    Run(1.0f);
    // The first frame covers 0 to 0.25 s and so meets both a and c, although c was added last. The
    // second reaches 0.5 s, where b runs, followed by the completion callback.
    EXPECT_EQ(log, "a@1;c@1;b@2;done;");
}

TEST_F(SequenceHandleTest, DelayedTweensAndNestedLoopsTakeTheirFullTime) {
    auto s = Tweens::Sequence()
                 .Append(Tweens::AnchorPosX(*box, 10.0f, 0.5f).SetDelay(0.25f).SetLoops(2, LoopType::kYoyo))
                 .Append(Tweens::AnchorPosY(*box, 4.0f, 0.5f));
    // The delay counts once and the pass twice: 0.25 + 2 * 0.5 = 1.25, plus 0.5 for the y tween.
    EXPECT_FLOAT_EQ(s.Length(), 1.75f);
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 5.0f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 5.0f, 1e-4f);  // on its way back
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 0.0f, 1e-4f);
    // At 1.5 s the y tween is 0.25 s into its 0.5 s, so it is halfway to 4.
    EXPECT_NEAR(Pos().y, 2.0f, 1e-4f);
}

TEST_F(SequenceHandleTest, LoopedSequencesRestartOrPlayBackwards) {
    struct Case {
        LoopType type;
        float at;
        float x;
        const char* log;
    };
    const Case cases[] = {
        {LoopType::kRestart, 1.25f, 2.5f, "s;s;"},
        {LoopType::kRestart, 2.0f, 10.0f, "s;s;"},
        {LoopType::kYoyo, 1.25f, 7.5f, "s;"},
        {LoopType::kYoyo, 2.0f, 0.0f, "s;s;"},  // the backward pass meets the callback at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.at);
        // The reset drops the objects of the previous row, so the box has to be created again
        // before it is used.
        Engine::Reset();
        box = GameObject::Create("box");
        log.clear();
        Tweens::Sequence()
            .AppendCallback([&] { log += "s;"; })
            .Append(Tweens::AnchorPosX(*box, 10.0f, 1.0f))
            .SetLoops(2, c.type);
        // One pass lasts 1 s. At 1.25 s a restarted pass is at 2.5, while a yoyo is on its way
        // back at 10 - 2.5 = 7.5.
        Run(c.at);
        EXPECT_NEAR(Pos().x, c.x, 1e-4f);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(SequenceHandleTest, KillByTargetReachesTheSequenceHoldingIt) {
    GameObject* other = GameObject::Create("other");
    auto s = Tweens::Sequence()
                 .Append(Tweens::AnchorPosX(*other, 10.0f, 1.0f))
                 .Append(Tweens::Scale(*box, 2.0f, 1.0f))
                 .AppendCallback([&] { log += "end;"; });
    // True already, although the box's scale tween does not start until 1 s.
    EXPECT_TRUE(Tweens::IsTweening(box));
    Run(0.5f);
    // The sequence counts as one, and the kill also stops the other object's tween where it
    // stands, at 5.
    EXPECT_EQ(Tweens::Kill(box), 1);
    Run(2.0f);
    EXPECT_NEAR(other->Transform().AnchoredPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceHandleTest, CompletingASequenceRunsEverythingLeftInOrder) {
    int innerCompletions = 0;
    Tweens::Sequence()
        .Append(Tweens::AnchorPosX(*box, 10.0f, 1.0f).OnComplete([&] { ++innerCompletions; }))
        .AppendCallback([&] { log += "mid;"; })
        .Append(Tweens::Scale(*box, 2.0f, 1.0f))
        .AppendCallback([&] { log += "end;"; })
        .OnComplete([&] { log += "done;"; });
    Run(0.5f);
    // Called halfway through the first tween. The scale tween has not begun, yet it must reach its
    // end value too, and the callbacks must run in timeline order.
    Tweens::Complete(box);
    EXPECT_EQ(Pos().x, 10.0f);
    EXPECT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(innerCompletions, 1);
    EXPECT_EQ(log, "mid;end;done;");
    Run(1.0f);
    EXPECT_EQ(log, "mid;end;done;");
}

TEST_F(SequenceHandleTest, ASequenceDiesSilentlyWhenOneOfItsTargetsIsDestroyed) {
    GameObject* other = GameObject::Create("other");
    Tweens::Sequence()
        .Append(Tweens::AnchorPosX(*other, 10.0f, 1.0f))
        .Append(Tweens::Scale(*box, 2.0f, 1.0f))
        .AppendCallback([&] { log += "end;"; });
    Run(0.5f);
    // The box's own tween has not started yet, but losing its target still ends the whole
    // sequence, and no callback runs.
    GameObject::Destroy(box);
    Run(2.0f);
    EXPECT_EQ(log, "");
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_NEAR(other->Transform().AnchoredPosition().x, 5.0f, 1e-4f);
}

TEST_F(SequenceHandleTest, ATweenInsideASequenceIsControlledOnlyByIt) {
    auto inner = Tweens::AnchorPosX(*box, 10.0f, 1.0f);
    auto s = Tweens::Sequence().Append(inner);
    // Refused with a log line; the tween stays in the first sequence, as its later progress shows.
    Tweens::Sequence().Append(inner);  // already placed
    EXPECT_TRUE(Logged("Append needs a fresh tween"));
    inner.Kill();
    EXPECT_TRUE(Logged("controlled by its sequence"));
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 5.0f, 1e-4f);
    // The refused Kill left the tween running. Killing the sequence is what ends it.
    EXPECT_TRUE(inner.IsActive());
    s.Kill();
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
