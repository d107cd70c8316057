#pragma once

namespace engine {

// An idle game sleeps. After kSleepAfterSeconds of real time with no input (tap, pointer, key,
// text, window event), endless ambient animations (looping tweens, repeating bobs and shines)
// come to rest at the end of the pass they are in and hold there, so nothing changes on screen
// and no frame is drawn. Finite animations, timed sequences, timers and sounds run on as ever.
// Any input wakes the game at once and the loops go on from where they rest.
class Idle {
public:
    // Long enough that a player reading the map never sees it stop; short enough that a game
    // left open on a desk soon costs nothing.
    static constexpr double kSleepAfterSeconds = 12.0;

    // Input arrived: awake, and the idle time starts again.
    static void Wake();
    // Engine use: a frame of `unscaledSeconds` went by.
    static void Pass(double unscaledSeconds);
    static bool Asleep() { return idleSeconds_ >= kSleepAfterSeconds; }
    static double IdleSeconds() { return idleSeconds_; }
    // How often Wake was called; lets a frame loop see input that came in while it waited.
    static unsigned long long Wakes() { return wakes_; }
    // Called on every Wake, for a frame loop that waits on a timer and must not wait out input
    // that comes between its frames (the browser's). Null for none.
    static void SetWakeListener(void (*listener)()) { wakeListener_ = listener; }

    // The tween runner notes, each frame, whether anything of its own still moves while asleep
    // (a finite tween, or a loop still on its way to its rest). A frame loop may run an asleep
    // game that nothing moves in at a lower rate.
    static void SetMoving(bool moving) { moving_ = moving; }
    static bool Moving() { return moving_; }

    static void Reset();

private:
    static inline double idleSeconds_ = 0.0;
    static inline unsigned long long wakes_ = 0;
    static inline bool moving_ = false;
    static inline void (*wakeListener_)() = nullptr;
};

}  // namespace engine
