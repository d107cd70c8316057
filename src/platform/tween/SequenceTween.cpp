/*
 * Plays a sorted list of children and callbacks by moving a time position. Render turns a pass and
 * its time into a timeline position, plays through the passes skipped since the last call, and
 * leaves the rest to Move, which picks the direction. Both walks hand children their local time
 * through Goto, and stop once Halted reports that a callback killed or completed the sequence.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace tween {

void SequenceTween::Place(Item item) {
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](double start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceTween::Insert(double at, std::shared_ptr<Tween> child) {
    at = std::max(0.0, at);
    // Without this the child's TotalDuration would be infinite, and so would the length of the
    // timeline.
    if (child->Endless()) {
        engine::Log::Warning("Tween: an endless tween inside a sequence plays once");
        child->SetLoops(1, child->GetLoopType());
    }
    child->SetParent(this);
    const double end = at + child->TotalDuration();
    lastStart_ = at;
    Place({at, std::move(child), {}});
    Extend(end);
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    lastStart_ = at;
    Place({at, nullptr, std::move(callback)});
    Extend(at);
}

void SequenceTween::Extend(double end) {
    if (end <= duration_) {
        return;
    }
    // Durations are floats, but ends add up in doubles: 0.7 rounds to about 0.69999999, below the
    // end, so the next float up is taken.
    float length = static_cast<float>(end);
    if (length < end) {  // never end a hair before the last child
        length = std::nextafter(length, std::numeric_limits<float>::infinity());
    }
    duration_ = length;
}

bool SequenceTween::Animates(const void* key) const {
    return std::any_of(items_.begin(), items_.end(),
                       [key](const Item& i) { return i.tween && i.tween->Animates(key); });
}

bool SequenceTween::TargetGone() const {
    return std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.tween && i.tween->TargetGone(); });
}

void SequenceTween::Render(int64_t loop, double loopTime) {
    const double length = duration_;
    const double target = Backwards(loop) ? length - loopTime : loopTime;
    if (lastLoop_ < 0) {
        lastLoop_ = 0;
        lastTime_ = -1.0;
    }
    if (loop < lastLoop_) {  // rewound by a sequence around this one
        if (lastTime_ > 0.0) {
            MoveBackward(lastTime_, 0.0, false);
        }
        lastLoop_ = 0;
        lastTime_ = 0.0;
    }
    // With a length of 1 and restart loops, going from 0.8 in pass 0 to 0.3 in pass 2 plays 0.8 to
    // 1, rewinds, plays a whole pass, rewinds, then plays to 0.3; so callbacks in skipped passes
    // still run.
    while (lastLoop_ < loop) {
        const double passEnd = Backwards(lastLoop_) ? 0.0 : length;
        Move(lastTime_, passEnd, true);
        if (Halted()) {
            return;
        }
        ++lastLoop_;
        if (loopType_ == LoopType::kYoyo) {
            lastTime_ = passEnd;
            continue;
        }
        MoveBackward(passEnd, 0.0, false);  // a restart puts everything back to its start
        lastTime_ = -1.0;                   // and the callbacks at 0 run again
    }
    Move(lastTime_, target, true);
    if (!Halted()) {
        lastTime_ = target;
    }
}

void SequenceTween::Move(double from, double to, bool callbacks) {
    if (to >= from) {
        MoveForward(from, to, callbacks);
    } else {
        MoveBackward(from, to, callbacks);
    }
}

// Going up the list lets a child that starts in this step read its start value after earlier
// children have written theirs.
void SequenceTween::MoveForward(double from, double to, bool callbacks) {
    // Index loop: a callback may not add items, but the vector is walked by index all the same.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            if (callbacks && item.start > from + kTimeEpsilon && item.start <= to + kTimeEpsilon) {
                Call(item.callback);
                if (Halted()) {
                    return;
                }
            }
            continue;
        }
        Tween& child = *item.tween;
        if (to + kTimeEpsilon < item.start && !child.Started()) {
            continue;
        }
        const double local = std::clamp(to - item.start, 0.0, child.TotalDuration());
        // A child already at this time is left alone, so a finished one does not report updates
        // again on later steps.
        if (child.Started() && std::abs(local - child.Position()) < kTimeEpsilon) {
            continue;
        }
        child.Goto(local);
        if (Halted()) {
            return;
        }
    }
}

void SequenceTween::MoveBackward(double from, double to, bool callbacks) {
    // Going down the list writes the earliest child last, so when two animate the same value, a
    // full rewind leaves it at the first one's start.
    for (size_t n = items_.size(); n > 0; --n) {
        Item& item = items_[n - 1];
        if (!item.tween) {
            // Takes in the position moved to but not the one left: from 2 back to 1 runs callbacks
            // at 1 and 1.5, not the one at 2, which the forward move has already run.
            if (callbacks && item.start + kTimeEpsilon >= to && item.start + kTimeEpsilon < from) {
                Call(item.callback);
                if (Halted()) {
                    return;
                }
            }
            continue;
        }
        Tween& child = *item.tween;
        if (!child.Started()) {
            continue;
        }
        const double local = std::clamp(to - item.start, 0.0, child.TotalDuration());
        if (std::abs(local - child.Position()) < kTimeEpsilon) {
            continue;
        }
        child.Goto(local);
        if (Halted()) {
            return;
        }
    }
}

}  // namespace tween
