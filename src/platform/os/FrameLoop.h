#pragma once
#include <cstdint>
#include <functional>

// The game's frame loop as the platform runs it. `frame` runs once per frame until it returns
// false. Between frames the loop waits for the rest of 1 / Screen::TargetFrameRate(), so an idle
// game sleeps instead of spinning.
class FrameLoop {
public:
    // On the desktop this returns once `frame` has returned false. In the browser the page owns
    // the loop: Run hands `frame` to it and never returns to its caller, whose locals stay alive
    // for as long as the page runs.
    static void Run(std::function<bool()> frame);

    // How often a sleeping game (Idle) in which nothing moves runs a frame: its timers and
    // countdowns show at most this late; input still wakes it at once. Under the longest step
    // the game takes after a stall, so game time keeps up with the clock.
    static constexpr double kRestingFramePeriod = 1.0 / 15.0;
    // True after a frame in which the game slept and nothing moved: no tween on its way, and no
    // transform changed since `changesBefore` (RectTransform::ChangeCount before the frame).
    static bool Resting(uint64_t changesBefore);
};
