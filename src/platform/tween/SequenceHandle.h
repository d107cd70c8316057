#pragma once
#include <functional>
#include <memory>

#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenHandle.h"

namespace tween {

// A handle on a sequence: a timeline that tweens and callbacks are placed on before it starts.
//   Append(t)            t starts when everything placed so far has ended
//   Join(t)              t starts with the item placed last
//   Insert(at, t)        t starts at `at` seconds into the sequence
//   AppendInterval(s)    s seconds of nothing at the end
//   AppendCallback(f)    f runs when the timeline reaches its current end
//   InsertCallback(at,f) f runs at `at` seconds
// A tween placed in a sequence belongs to it: its own delay and loops are kept (an endless one
// plays once), its update mode is the sequence's, and only the sequence can be killed. Kill by
// target reaches the whole sequence when any tween in it animates that target, and the sequence
// dies silently when any of its targets is destroyed.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceTween> sequence)
        : TweenHandle(sequence), sequence_(std::move(sequence)) {}

    SequenceHandle Append(const TweenHandle& tween) const;
    SequenceHandle Join(const TweenHandle& tween) const;
    SequenceHandle Insert(float at, const TweenHandle& tween) const;
    SequenceHandle AppendInterval(float seconds) const;
    SequenceHandle AppendCallback(std::function<void()> call) const;
    SequenceHandle InsertCallback(float at, std::function<void()> call) const;
    // Length of one pass of the timeline, in seconds.
    float Length() const;

    SequenceHandle SetDelay(float seconds) const;
    SequenceHandle SetLoops(int loops, LoopType type = LoopType::kRestart) const;
    SequenceHandle SetUpdate(UpdateMode mode) const;
    SequenceHandle OnStart(std::function<void()> call) const;
    SequenceHandle OnUpdate(std::function<void()> call) const;
    SequenceHandle OnComplete(std::function<void()> call) const;

private:
    // The sequence, when it can still be built on.
    std::shared_ptr<SequenceTween> Open(const char* what) const;
    void Place(double at, const TweenHandle& tween, const char* what) const;

    std::weak_ptr<SequenceTween> sequence_;
};

}  // namespace tween
