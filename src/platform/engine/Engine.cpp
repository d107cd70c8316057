#include "platform/engine/Engine.h"

#include <memory>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

struct SystemEntry {
    uint64_t id;
    SystemPhase phase;
    Engine::System system;
};

struct State {
    std::vector<SystemEntry> systems;
    uint64_t nextId = 0;
    double fixedAccumulator = 0.0;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

uint64_t Engine::AddSystem(SystemPhase phase, System system) {
    S().systems.push_back({++S().nextId, phase, std::move(system)});
    return S().nextId;
}

namespace {
// Travels inside the system it marks, so the flag clears when the system goes.
struct AddedMark {
    explicit AddedMark(bool& flag) : added(flag) { added = true; }
    ~AddedMark() { added = false; }
    AddedMark(const AddedMark&) = delete;
    AddedMark& operator=(const AddedMark&) = delete;
    bool& added;
};
}  // namespace

void Engine::AddSystemOnce(bool& added, SystemPhase phase, System system) {
    if (added) {
        return;
    }
    auto mark = std::make_shared<AddedMark>(added);
    AddSystem(phase, [mark, system = std::move(system)](float step, float unscaledStep) { system(step, unscaledStep); });
}

void Engine::RemoveSystem(uint64_t id) {
    std::erase_if(S().systems, [id](const SystemEntry& e) { return e.id == id; });
}

void Engine::RunSystems(SystemPhase phase, float step, float unscaledStep) {
    const auto systems = S().systems;  // a system may add or remove systems
    for (const auto& e : systems) {
        if (e.phase == phase) {
            e.system(step, unscaledStep);
        }
    }
}

void Engine::Step(float seconds) {
    Application::SetPlaying(true);
    World::SetInFrame(true);
    Time::BeginFrame(static_cast<double>(seconds));
    Idle::Pass(Time::UnscaledDeltaTime());

    World::ForEach([](Component* c) { World::CallStart(c); });

    S().fixedAccumulator += Time::DeltaTime();
    const double fixedStep = Time::FixedDeltaTime();
    while (fixedStep > 0.0 && S().fixedAccumulator + 1e-9 >= fixedStep) {
        S().fixedAccumulator -= fixedStep;
        World::ForEach([](Component* c) { World::CallFixedUpdate(c); });
        Scheduler::Run(FramePhase::kFixedUpdate);
        RunSystems(SystemPhase::kFixedUpdate, static_cast<float>(fixedStep), static_cast<float>(fixedStep));
    }

    Input::DispatchQueued();  // taps and keys land inside the frame, before Update
    World::ForEach([](Component* c) { World::CallUpdate(c); });
    Scheduler::Run(FramePhase::kUpdate);
    Scheduler::RunInvokes();
    RunSystems(SystemPhase::kUpdate, Time::DeltaTime(), Time::UnscaledDeltaTime());
    World::ForEach([](Component* c) { World::CallLateUpdate(c); });
    RunSystems(SystemPhase::kLateUpdate, Time::DeltaTime(), Time::UnscaledDeltaTime());
    RunSystems(SystemPhase::kRender, Time::DeltaTime(), Time::UnscaledDeltaTime());
    Scheduler::Run(FramePhase::kEndOfFrame);

    World::FlushDestroyQueue();
    World::SetInFrame(false);
    SceneManager::ProcessPendingLoads();
    World::Compact();
}

void Engine::Reset() {
    World::SetInFrame(false);
    Scheduler::Clear();
    SceneManager::Reset();
    Resources::Reset();
    World::Reset();
    S().systems.clear();
    S().fixedAccumulator = 0.0;
    Time::Reset();
    Application::Reset();
    Input::Reset();
    Idle::Reset();
}

}  // namespace engine
