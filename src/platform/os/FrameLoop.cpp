#include "platform/os/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine/Idle.h"
#include "platform/engine/RectTransform.h"

namespace {

// Input waiting in the system's queue or already queued for the game.
bool InputWaiting(unsigned long long wakes) {
    if (engine::Idle::Wakes() != wakes) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return false;
    }
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    for (;;) {
        const Clock::time_point frameStart = Clock::now();
        const uint64_t changes = engine::RectTransform::ChangeCount();
        if (!frame()) {
            return;
        }
        // Vsync paces presented frames; idle frames are paced here, asleep.
        const double period = 1.0 / std::max(1, engine::Screen::TargetFrameRate());
        const Clock::time_point next = frameStart + seconds(period);
        if (!FrameLoop::Resting(changes)) {
            std::this_thread::sleep_until(next);
            continue;
        }
        // A sleeping game that nothing moves in runs a frame now and then (timers, countdowns),
        // looking between them, at the usual pace, for input that wakes it at once.
        const unsigned long long wakes = engine::Idle::Wakes();
        const Clock::time_point wakeAt = frameStart + seconds(std::max(period, kRestingFramePeriod));
        for (Clock::time_point look = next;; look += seconds(period)) {
            std::this_thread::sleep_until(std::min(look, wakeAt));
            if (look >= wakeAt || InputWaiting(wakes)) {
                break;
            }
        }
    }
}
