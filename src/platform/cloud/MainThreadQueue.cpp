#include "platform/cloud/MainThreadQueue.h"

#include <deque>
#include <memory>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct State {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool attached = false;  // main thread only
};

State& S() {
    static State state;
    return state;
}

// Lives inside the engine system: when an engine reset drops the system, this goes with it and
// the next Attach registers a new one.
struct AttachedMark {
    AttachedMark() { S().attached = true; }
    ~AttachedMark() { S().attached = false; }
    AttachedMark(const AttachedMark&) = delete;
    AttachedMark& operator=(const AttachedMark&) = delete;
};

}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard lock(S().mutex);
    S().tasks.push_back(std::move(task));
}

void MainThreadQueue::Attach() {
    if (S().attached) {
        return;
    }
    auto mark = std::make_shared<AttachedMark>();
    engine::Engine::AddSystem(engine::SystemPhase::kUpdate, [mark](float, float) { Drain(); });
}

size_t MainThreadQueue::Drain() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(S().mutex);
        ready.swap(S().tasks);
    }
    for (auto& task : ready) {
        try {
            task();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A task handed back to the main thread failed: ") + e.what());
        }
    }
    return ready.size();
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(S().mutex);
    return S().tasks.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(S().mutex);
    S().tasks.clear();
}
