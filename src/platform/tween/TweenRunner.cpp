#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace tween {
namespace {

struct State {
    std::vector<std::shared_ptr<Tween>> tweens;
    std::weak_ptr<char> systemsAlive;  // expires when an engine reset drops our systems
    int passDepth = 0;                 // the list is only compacted outside a pass
    bool dirty = false;
};

State& S() {
    static State state;
    return state;
}

bool Running(const Tween& t) { return t.GetState() == Tween::State::kActive && !t.IsNested(); }

// Where an endless tween comes to rest while the game sleeps: the end of the pass it is in (of
// the there-and-back pair for a yoyo), which shows its start value, so nothing stops mid-motion.
// A tween still in its delay rests where it is. Finite tweens never rest.
double RestPosition(const Tween& t) {
    const double delay = t.Delay();
    if (t.Position() <= delay) {
        return t.Position();
    }
    const double cycle = static_cast<double>(t.Duration()) * (t.GetLoopType() == LoopType::kYoyo ? 2 : 1);
    const double cycles = std::ceil((t.Position() - delay - kTimeEpsilon) / cycle);
    return delay + std::max(0.0, cycles) * cycle;
}

bool Resting(const Tween& t) {
    return engine::Idle::Asleep() && t.Endless() && t.Position() + kTimeEpsilon >= RestPosition(t);
}

}  // namespace

void TweenRunner::EnsureSystems() {
    if (!S().systemsAlive.expired()) {
        return;
    }
    // First use, or the engine was reset: whatever ran before belongs to a world that is gone.
    for (auto& t : S().tweens) {
        if (Running(*t)) {
            t->SetState(Tween::State::kKilled);
        }
    }
    if (S().passDepth == 0) {
        S().tweens.clear();
    }
    auto alive = std::make_shared<char>(0);
    S().systemsAlive = alive;
    engine::Engine::AddSystem(engine::SystemPhase::kUpdate,
                              [alive](float step, float unscaledStep) { Update(step, unscaledStep); });
    engine::Engine::AddSystem(engine::SystemPhase::kFixedUpdate,
                              [alive](float step, float) { FixedUpdate(step); });
}

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
    EnsureSystems();
    tween->SetCreatedFrame(engine::Time::FrameCount());
    S().tweens.push_back(std::move(tween));
}

void TweenRunner::Adopt(Tween& tween) {
    (void)tween;  // nested tweens are skipped by the passes and dropped by the next sweep
    S().dirty = true;
}

void TweenRunner::Advance(Tween& t, double step) {
    if (t.CreatedFrame() >= engine::Time::FrameCount()) {
        return;  // made during this frame: its time starts with the next one
    }
    if (t.TargetGone()) {
        t.SetState(Tween::State::kKilled);  // dies with its target, silently
        S().dirty = true;
        return;
    }
    if (engine::Idle::Asleep() && t.Endless()) {
        const double rest = RestPosition(t);
        if (t.Position() + kTimeEpsilon >= rest) {
            return;  // held at rest until the game wakes
        }
        step = std::min(step, rest - t.Position());
    }
    t.Goto(t.Position() + step);
    if (t.GetState() != Tween::State::kActive) {
        S().dirty = true;
        return;
    }
    if (t.CompleteRequested()) {
        Finish(t);
        return;
    }
    if (t.Position() >= t.TotalDuration()) {
        t.SetState(Tween::State::kCompleted);
        S().dirty = true;
    }
}

void TweenRunner::Finish(Tween& t) {
    t.BeginFinishing();
    t.Goto(t.TotalDuration(), true);
    if (t.GetState() == Tween::State::kActive) {
        t.SetState(Tween::State::kCompleted);
    }
    S().dirty = true;
}

void TweenRunner::Update(float step, float unscaledStep) {
    auto& list = S().tweens;
    ++S().passDepth;
    const size_t count = list.size();  // tweens added by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Tween* t = list[i].get();
        if (!Running(*t) || t->GetUpdateMode() == UpdateMode::kFixed) {
            continue;
        }
        Advance(*t, t->GetUpdateMode() == UpdateMode::kUnscaled ? unscaledStep : step);
    }
    --S().passDepth;
    Sweep();
    engine::Idle::SetMoving(std::any_of(list.begin(), list.end(), [](const std::shared_ptr<Tween>& t) {
        return Running(*t) && !Resting(*t);
    }));
}

void TweenRunner::FixedUpdate(float step) {
    auto& list = S().tweens;
    ++S().passDepth;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = list[i].get();
        if (Running(*t) && t->GetUpdateMode() == UpdateMode::kFixed) {
            Advance(*t, step);
        }
    }
    --S().passDepth;
    Sweep();
}

void TweenRunner::Sweep() {
    if (S().passDepth > 0 || !S().dirty) {
        return;
    }
    S().dirty = false;
    std::erase_if(S().tweens, [](const std::shared_ptr<Tween>& t) { return !Running(*t); });
}

void TweenRunner::Kill(Tween& t, bool complete) {
    if (t.IsNested()) {
        engine::Log::Error("Tween: a tween inside a sequence is controlled by its sequence; kill the sequence");
        return;
    }
    if (t.GetState() != Tween::State::kActive) {
        return;
    }
    S().dirty = true;
    if (!complete || t.TargetGone()) {
        t.SetState(Tween::State::kKilled);
        return;
    }
    if (t.IsFinishing()) {
        return;  // already on its way to the end
    }
    if (t.IsBusy()) {
        t.RequestComplete();  // asked from its own callback: finished once that returns
        return;
    }
    Finish(t);
}

int TweenRunner::KillTarget(const void* key, bool complete) {
    EnsureSystems();
    if (!key) {
        return 0;
    }
    // Collect first: completions may start or kill other tweens.
    std::vector<std::shared_ptr<Tween>> matches;
    for (const auto& t : S().tweens) {
        if (Running(*t) && t->Animates(key)) {
            matches.push_back(t);
        }
    }
    for (const auto& t : matches) {
        Kill(*t, complete);
    }
    Sweep();
    return static_cast<int>(matches.size());
}

bool TweenRunner::IsTweening(const void* key) {
    EnsureSystems();
    return key && std::any_of(S().tweens.begin(), S().tweens.end(), [key](const std::shared_ptr<Tween>& t) {
               return Running(*t) && !t->TargetGone() && t->Animates(key);
           });
}

void TweenRunner::KillAll() {
    EnsureSystems();
    for (auto& t : S().tweens) {
        if (Running(*t)) {
            t->SetState(Tween::State::kKilled);
        }
    }
    S().dirty = true;
    Sweep();
}

size_t TweenRunner::ActiveCount() {
    EnsureSystems();
    return static_cast<size_t>(std::count_if(S().tweens.begin(), S().tweens.end(), [](const std::shared_ptr<Tween>& t) {
        return Running(*t) && !t->TargetGone();
    }));
}

}  // namespace tween
