#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween {

// A timeline of tweens and callbacks placed at chosen times. It owns its children and drives
// them by time: moving the timeline from a to b moves every child it overlaps to its own local
// time, in time order forwards and in reverse order backwards, and runs the callbacks placed in
// (a, b]. Yoyo loops play the timeline backwards on odd passes; incremental loops restart.
class SequenceTween final : public Tween {
public:
    // Places `child` (not yet started, not in another sequence) at `at` seconds.
    void Insert(double at, std::shared_ptr<Tween> child);
    void InsertCallback(double at, std::function<void()> callback);
    // Makes the timeline at least `end` seconds long.
    void Extend(double end);
    // Where the last Append or Insert placed its item (Join places the next item there too).
    double LastStart() const { return lastStart_; }
    double End() const { return duration_; }

    bool Animates(const void* key) const override;
    bool TargetGone() const override;

protected:
    void Render(int64_t loop, double loopTime) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };

    void Place(Item item);
    // Moves the timeline from `from` to `to`; `callbacks` false when rewinding for a restart.
    void Move(double from, double to, bool callbacks);
    void MoveForward(double from, double to, bool callbacks);
    void MoveBackward(double from, double to, bool callbacks);
    bool Backwards(int64_t loop) const { return loopType_ == LoopType::kYoyo && loop % 2 == 1; }

    std::vector<Item> items_;  // by start time, ties in insertion order
    double lastStart_ = 0.0;
    int64_t lastLoop_ = -1;    // -1: nothing shown yet
    double lastTime_ = -1.0;   // timeline position last shown; -1 before the start
};

}  // namespace tween
