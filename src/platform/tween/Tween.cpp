/*
 * Runs the timing of one animation. Goto clamps the requested time, starts the tween once its
 * delay has passed, works out the pass and the time within it, and has the subclass show that
 * through Render, which can ask Progress for the eased value. Callbacks run in between and may
 * kill the tween or ask it to complete, so Halted is checked before more is shown.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Log.h"

namespace tween {

bool Tween::Configurable(const char* what) const {
    if (!started_ && !parent_ && state_ == State::kActive) {
        return true;
    }
    engine::Log::Error(std::string("Tween: ") + what +
                       " ignored; set a tween up before it starts or joins a sequence");
    return false;
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

double Tween::TotalDuration() const {
    if (Endless()) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(delay_) + static_cast<double>(duration_) * std::max(loops_, 1);
}

bool Tween::IsLive() const {
    for (const Tween* t = this; t; t = t->parent_) {
        if (t->state_ != State::kActive) {
            return false;
        }
    }
    return true;
}

bool Tween::Halted() const {
    for (const Tween* t = this; t; t = t->parent_) {
        // A completion request stops the current step, but not once finishing has begun.
        if (t->state_ != State::kActive || (t->completeRequested_ && !t->finishing_)) {
            return true;
        }
    }
    return false;
}

void Tween::Call(const std::function<void()>& f) {
    if (!f) {
        return;
    }
    try {
        f();
    } catch (const std::exception& ex) {
        engine::Log::Error(std::string("Exception in a tween callback: ") + ex.what());
    } catch (...) {
        engine::Log::Error("Unknown exception in a tween callback");
    }
}

float Tween::Progress(int64_t loop, double loopTime) const {
    double p = duration_ > 0.0f ? loopTime / duration_ : 1.0;
    if (loopType_ == LoopType::kYoyo && loop % 2 == 1) {
        // Mirrored before easing, so the way back retraces the same curve.
        p = 1.0 - p;
    }
    return Evaluate(ease_, static_cast<float>(p), overshoot_);
}

void Tween::Goto(double t, bool finishing) {
    const bool endlessFinish = finishing && Endless();
    const double end = endlessFinish ? static_cast<double>(delay_) + duration_ : TotalDuration();
    t = std::clamp(t, 0.0, end);
    if (end - t < kTimeEpsilon) {
        t = end;
    }
    position_ = t;
    if (t + kTimeEpsilon < delay_ && t < end) {
        if (started_) {  // rewound by a sequence: back to the start value
            atEnd_ = false;
            Render(0, 0.0);
        }
        return;
    }
    ++busy_;
    struct Leave {
        int& busy;
        ~Leave() { --busy; }
    } leave{busy_};

    if (!started_) {
        // Set before the callback, so set-up calls made from onStart_ are already refused.
        started_ = true;
        Startup();
        Call(onStart_);
        if (Halted()) {
            return;
        }
    }
    const int64_t passes = endlessFinish ? 1 : (Endless() ? -1 : std::max(loops_, 1));
    const double local = std::max(0.0, t - delay_);
    int64_t loop = 0;
    double loopTime = 0.0;
    if (duration_ <= 0.0f) {
        // With no duration it goes straight to the last pass: two yoyo passes leave the start
        // value showing, as the second runs backwards.
        loop = passes > 0 ? passes - 1 : 0;
    } else if (passes > 0 && local + kTimeEpsilon >= static_cast<double>(duration_) * passes) {
        // Three passes of 2 s at local time 6 show pass 2 at 2 s; dividing would give the start of
        // a pass 3 that does not exist.
        loop = passes - 1;
        loopTime = duration_;
    } else {
        // At 1.9999995 with passes of 2 s the epsilon already gives pass 1, and the max keeps its
        // time from going below 0.
        loop = static_cast<int64_t>(std::floor((local + kTimeEpsilon) / duration_));
        loopTime = std::max(0.0, local - static_cast<double>(loop) * duration_);
    }
    Render(loop, loopTime);
    if (Halted()) {
        return;
    }
    Call(onUpdate_);
    if (Halted()) {
        return;
    }
    if (t < end) {
        atEnd_ = false;
        return;
    }
    // Completion is reported once per arrival at the end; moving away from the end, here or back
    // into the delay, arms it again.
    if (!atEnd_) {
        atEnd_ = true;
        Call(onComplete_);
    }
}

}  // namespace tween
