#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType {
    kRestart,      // every pass runs from the start value to the end value
    kYoyo,         // passes alternate: there, back, there...
    kIncremental,  // every pass goes on from where the last one ended, by the same change
};

enum class UpdateMode {
    kScaled,    // game time: follows the time scale (the default)
    kUnscaled,  // real time: runs on while the time scale is 0
    kFixed,     // the engine's fixed steps
};

// One timed animation: a delay, then `loops` passes of `duration` seconds (-1: endless). What
// it shows at local time t depends only on t and on the start values it captured when its delay
// ended, so Goto can jump anywhere; sequences drive their children that way. Internal to the
// library: game code holds a TweenHandle.
class Tween {
public:
    enum class State { kActive, kKilled, kCompleted };

    virtual ~Tween() = default;

    // Set-up. Refused (logged) once the tween has started or joined a sequence.
    bool Configurable(const char* what) const;
    void SetDelay(float seconds) { delay_ = seconds < 0.0f ? 0.0f : seconds; }
    void SetDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease, float overshoot) { ease_ = ease; overshoot_ = overshoot; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    void SetOnStart(std::function<void()> f) { onStart_ = std::move(f); }
    void SetOnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); }
    void SetOnComplete(std::function<void()> f) { onComplete_ = std::move(f); }

    float Delay() const { return delay_; }
    float Duration() const { return duration_; }
    int Loops() const { return loops_; }
    // Endless needs a length: an endless tween of no duration plays once.
    bool Endless() const { return loops_ < 0 && duration_ > 0.0f; }
    LoopType GetLoopType() const { return loopType_; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    // Delay plus every pass; infinite for endless tweens.
    double TotalDuration() const;
    double Position() const { return position_; }
    bool Started() const { return started_; }

    // Moves to local time t (clamped to 0..TotalDuration), showing the value there and running
    // the callbacks passed on the way. `finishing` ends an endless tween after its first pass.
    void Goto(double t, bool finishing = false);

    // True when this tween, or a tween inside it, animates `key`.
    virtual bool Animates(const void* key) const = 0;
    // True when a target this tween needs has been destroyed.
    virtual bool TargetGone() const = 0;

    // Lifecycle, shared by the runner and the handles.
    State GetState() const { return state_; }
    void SetState(State state) { state_ = state; }
    bool IsNested() const { return parent_ != nullptr; }
    Tween* Parent() const { return parent_; }
    void SetParent(Tween* parent) { parent_ = parent; }
    // A running tween asked (from its own callbacks) to complete; the runner finishes it after.
    bool CompleteRequested() const { return completeRequested_; }
    void RequestComplete() { completeRequested_ = true; }
    bool IsBusy() const { return busy_ > 0; }
    bool IsFinishing() const { return finishing_; }
    void BeginFinishing() { finishing_ = true; completeRequested_ = false; }
    int32_t CreatedFrame() const { return createdFrame_; }
    void SetCreatedFrame(int32_t frame) { createdFrame_ = frame; }
    // Active, and so are the sequences around it.
    bool IsLive() const;

protected:
    // Captures the start values when the delay ends.
    virtual void Startup() {}
    // Shows the state at `loopTime` seconds into pass `loop`.
    virtual void Render(int64_t loop, double loopTime) = 0;

    // Eased progress of pass `loop` at `loopTime`, yoyo passes running backwards.
    float Progress(int64_t loop, double loopTime) const;
    // True once this tween or a sequence around it has been killed or asked to complete: stop
    // rendering and calling back.
    bool Halted() const;
    // Runs a callback; an exception is logged, never thrown through the frame loop.
    static void Call(const std::function<void()>& f);

    float delay_ = 0.0f;
    float duration_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::kRestart;
    Ease ease_ = Ease::kLinear;
    float overshoot_ = kDefaultOvershoot;
    UpdateMode updateMode_ = UpdateMode::kScaled;

private:
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    double position_ = 0.0;
    State state_ = State::kActive;
    Tween* parent_ = nullptr;
    int32_t createdFrame_ = 0;
    int busy_ = 0;
    bool started_ = false;
    bool atEnd_ = false;
    bool completeRequested_ = false;
    bool finishing_ = false;
};

// Time comparisons forgive float steps that sum to a hair under a duration.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace tween
