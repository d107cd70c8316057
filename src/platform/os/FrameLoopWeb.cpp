#include "platform/os/FrameLoop.h"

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
// Whether the last frame left the game resting (FrameLoop::Resting). False while a frame runs.
bool resting = false;

// requestAnimationFrame runs at the display's rate; a lower target frame rate skips display
// frames, so the page does no work between the frames it keeps. A hidden page gets none at all.
// A resting game asks for no display frames (each keeps the browser's compositor at work even when
// nothing is drawn): a timer runs its frame every kRestingFramePeriod, and input wakes it (Wake).
void FollowTargetFrameRate() {
    if (resting) {
        if (appliedInterval != kTimerInterval) {
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                            static_cast<int>(std::lround(FrameLoop::kRestingFramePeriod * 1000.0)));
            appliedInterval = kTimerInterval;
        }
        return;
    }
    const int refresh = std::max(1, engine::Screen::RefreshRate());
    const int target = std::max(1, engine::Screen::TargetFrameRate());
    const int interval = std::max(1, static_cast<int>(std::lround(static_cast<double>(refresh) / target)));
    if (interval != appliedInterval) {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
        appliedInterval = interval;
    }
}

// Input came in between frames (Idle::Wake): a resting loop drops its timer and asks for a
// display frame at once. During a frame the loop is not resting and the frame's end decides.
void Wake() {
    if (!resting) {
        return;
    }
    resting = false;
    emscripten_pause_main_loop();
    FollowTargetFrameRate();
    emscripten_resume_main_loop();
}

void OnAnimationFrame() {
    static bool first = true;
    resting = false;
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
    resting = FrameLoop::Resting(changes);
    FollowTargetFrameRate();
}

}  // namespace

// The page saw input (quillet-pre.js) that SDL queues for the next frame: awake now, so that
// frame comes at once.
extern "C" EMSCRIPTEN_KEEPALIVE void quillet_page_input() { engine::Idle::Wake(); }

void FrameLoop::Run(std::function<bool()> frame) {
    Frame() = std::move(frame);
    appliedInterval = 0;
    engine::Idle::SetWakeListener(Wake);
    // Returns by unwinding to the browser; the caller's frame is kept, as the loop uses it.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}
