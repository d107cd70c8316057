#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace tween {

// A caller's grip on a tween. It does not keep the tween alive: once the tween has finished,
// been killed or lost its target, every call is a harmless no-op and IsActive() is false.
// Set-up calls chain and must come before the tween starts (the frame after it was made) and
// before it joins a sequence; later ones are refused with a logged error.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;  // default kLinear
    TweenHandle SetDelay(float seconds) const;                 // before the first pass; not looped
    TweenHandle SetLoops(int loops, LoopType type = LoopType::kRestart) const;  // -1: endless
    TweenHandle SetUpdate(UpdateMode mode) const;              // default kScaled
    TweenHandle OnStart(std::function<void()> call) const;     // once, when the delay is over
    TweenHandle OnUpdate(std::function<void()> call) const;    // every frame it moves
    TweenHandle OnComplete(std::function<void()> call) const;  // once, at the end (not if killed)

    // Stops the tween where it is; with `complete`, jumps it to its end value first and runs its
    // completion callback (an endless tween ends after its first pass).
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    // Running or waiting for its delay, with its target (and its sequence, if any) alive.
    bool IsActive() const;
    // Seconds since it started counting, including its delay.
    double Elapsed() const;

private:
    friend class SequenceHandle;
    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

    std::weak_ptr<Tween> tween_;
};

}  // namespace tween
