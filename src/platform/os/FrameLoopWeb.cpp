#include "platform/os/FrameLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Idle.h"
#include "platform/engine/RectTransform.h"

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

int appliedInterval = 0;  // display frames per game frame; kTimerInterval while on the timer
constexpr int kTimerInterval = -1;

// After a frame in which the game slept and nothing moved, the display frames until the next
// resting frame are let go at once, unless input came in (SDL's page handlers queue it; the
// page's driver requests queue it for the game).
struct Rest {
    bool resting = false;
    double lastFrameMs = 0.0;
    unsigned long long wakes = 0;
};
Rest rest;

bool LetGo() {
    if (!rest.resting || engine::Idle::Wakes() != rest.wakes || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
        return false;
    }
    return emscripten_get_now() - rest.lastFrameMs < FrameLoop::kRestingFramePeriod * 1000.0;
}

// requestAnimationFrame runs at the display's rate; a lower target frame rate skips display
// frames, so the page does no work between the frames it keeps. A hidden page gets none at all.
// A resting game asks for no display frames (each keeps the browser's compositor at work even when
// nothing is drawn): a timer at the display's pace looks for input instead, and the first frame
// that moves anything goes back to display frames.
void FollowTargetFrameRate() {
    const int refresh = std::max(1, engine::Screen::RefreshRate());
    if (rest.resting) {
        if (appliedInterval != kTimerInterval) {
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::max(1, 1000 / refresh));
            appliedInterval = kTimerInterval;
        }
        return;
    }
    const int target = std::max(1, engine::Screen::TargetFrameRate());
    const int interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(refresh) / target)));
    if (interval != appliedInterval) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
        appliedInterval = interval;
    }
}

void OnAnimationFrame() {
    static bool first = true;
    if (LetGo()) {
        return;
    }
    rest.lastFrameMs = emscripten_get_now();
    const uint64_t changes = engine::RectTransform::ChangeCount();
    if (!Frame()()) {
        emscripten_cancel_main_loop();
        Frame() = {};
        return;
    }
    if (first) {
        // The first frame is on the screen: a mark on the page's performance timeline.
        first = false;
        EM_ASM({ performance.mark('quillet-first-frame'); });
    }
    rest.resting = FrameLoop::Resting(changes);
    rest.wakes = engine::Idle::Wakes();
    FollowTargetFrameRate();
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    appliedInterval = 0;
    // Returns by unwinding to the browser; the caller's frame is kept, as the loop uses it.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}
