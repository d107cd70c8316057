#pragma once
#include <cstddef>
#include <memory>

#include "platform/tween/Tween.h"

namespace tween {

// Owns every running top-level tween and advances them from two engine systems (one in the
// update phase for game-time and real-time tweens, one in the fixed phase), registered on first
// use and again after an engine reset. A tween counts time from the frame after the one it was
// made in, so a tween made during a frame and a timed wait started beside it agree on time.
// Internal to the library: game code goes through Tweens and TweenHandle.
class TweenRunner {
public:
    static void Add(std::shared_ptr<Tween> tween);
    // Takes a top-level tween out of the runner (it is going into a sequence).
    static void Adopt(Tween& tween);

    // Kills a top-level tween; `complete` first jumps it to its end and runs its completion.
    // Refused (logged) for a tween inside a sequence.
    static void Kill(Tween& tween, bool complete);
    // Every top-level tween animating `key`, or holding one that does. Returns how many.
    static int KillTarget(const void* key, bool complete);
    static bool IsTweening(const void* key);
    static void KillAll();
    // Top-level tweens still running or waiting.
    static size_t ActiveCount();

private:
    static void EnsureSystems();
    static void Update(float step, float unscaledStep);
    static void FixedUpdate(float step);
    static void Advance(Tween& tween, double step);
    static void Finish(Tween& tween);
    static void Sweep();
};

}  // namespace tween
