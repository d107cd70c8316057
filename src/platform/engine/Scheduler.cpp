/*
 * Drives coroutines and delayed calls from two lists. Start resumes a routine at once; after that
 * Run finds the innermost routine of each chain, checks its wait against the frame phase and
 * resumes it through Drive. Stop and StopAll set flags, and Sweep destroys the flagged entries
 * once no pass is under way, so a routine can stop itself or others while it runs. Delayed calls
 * work alike: cancelling marks an entry and RunInvokes erases it after its loop.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// Slack for rounding in summed frame times: a wait until 1.0 is over at 0.9999995 instead of
// costing one more frame.
constexpr double kTimeEpsilon = 1e-6;

struct CoroutineEntry {
    CoroutineId id = 0;
    const Component* owner = nullptr;
    Routine::Handle root;
    // True while Drive is resuming the chain; Sweep must not destroy a coroutine that is still
    // executing.
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct InvokeEntry {
    InvokeId id = 0;
    const Component* owner = nullptr;
    // Tells whether the owner is still alive without touching the raw pointer, which may dangle.
    std::weak_ptr<char> ownerToken;
    std::function<void()> call;
    // Measured on the unscaled clock when `realtime` is set, else on the scaled one.
    double fireAt = 0.0;
    double repeatRate = 0.0;
    bool realtime = false;
    bool cancelled = false;
};

struct State {
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines;
    std::vector<InvokeEntry> invokes;
    CoroutineId nextCoroutineId = 0;
    InvokeId nextInvokeId = 0;
    int runDepth = 0;  // entries are only erased outside a pass, so indices stay valid
};

State& S() {
    static State state;
    return state;
}

void DestroyEntry(CoroutineEntry& e) {
    if (e.root) {
        e.root.destroy();
        e.root = {};
    }
}

// The exception is logged and goes no further: Drive then resumes the parent as if the child had
// ended normally.
void ReportException(Routine::Handle h) {
    if (!h.promise().exception) {
        return;
    }
    try {
        std::rethrow_exception(h.promise().exception);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in a timed sequence: ") + ex.what());
    } catch (...) {
        Log::Error("Unknown exception in a timed sequence");
    }
}

// Resumes `h` and keeps going through nested starts and ends until the chain waits again.
void Drive(CoroutineEntry& e, Routine::Handle h) {
    e.running = true;
    while (true) {
        h.resume();
        // Checked first, so a chain stopped from within goes no further and its parents are not
        // resumed; Sweep frees it later.
        if (e.stopped) {
            break;
        }
        if (h.done()) {
            ReportException(h);
            Routine::Handle parent = h.promise().parent;
            if (!parent) {
                e.finished = true;
                break;
            }
            // Unlinked before the child is destroyed, otherwise Leaf would follow a dangling
            // handle.
            parent.promise().child = {};
            h.destroy();
            h = parent;
            continue;
        }
        // The child runs at once. If A waits on B and B ends without waiting, B is destroyed and A
        // resumed in this same call, with no frame lost.
        if (h.promise().wait.kind == WaitKind::kChild) {
            h = h.promise().child;
            continue;
        }
        break;
    }
    e.running = false;
}

// Outer routines of a chain wait only for their child, so the innermost one holds the wait that
// decides.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) {
        h = h.promise().child;
    }
    return h;
}

bool WaitIsOver(const WaitState& w, FramePhase phase) {
    // A wait stamped with frame 10 can end in frame 11 at the earliest, even for zero seconds. The
    // end-of-frame wait ignores this and can end in its own frame.
    const bool laterFrame = Time::FrameCount() > w.frame;
    switch (w.kind) {
        case WaitKind::kNone:
        case WaitKind::kNextFrame: return phase == FramePhase::kUpdate && laterFrame;
        case WaitKind::kScaledTime:
            return phase == FramePhase::kUpdate && laterFrame && Time::TimeAsDouble() + kTimeEpsilon >= w.until;
        case WaitKind::kRealTime:
            return phase == FramePhase::kUpdate && laterFrame &&
                   Time::UnscaledTimeAsDouble() + kTimeEpsilon >= w.until;
        case WaitKind::kEndOfFrame: return phase == FramePhase::kEndOfFrame;
        case WaitKind::kFixedUpdate: return phase == FramePhase::kFixedUpdate && laterFrame;
        case WaitKind::kChild: return false;
    }
    return false;
}

void Sweep() {
    if (S().runDepth > 0) {
        return;
    }
    auto& list = S().coroutines;
    std::erase_if(list, [](const std::unique_ptr<CoroutineEntry>& e) {
        // A routine that stops itself is still running here and stays; the Sweep after Drive
        // returns removes it.
        if (e->running || !(e->stopped || e->finished)) {
            return false;
        }
        DestroyEntry(*e);
        return true;
    });
}

}  // namespace

CoroutineId Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) {
        return 0;
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = ++S().nextCoroutineId;
    entry->owner = owner;
    entry->root = routine.Release();
    // The list holds pointers, so this reference stays valid when the routine starts others and
    // the list grows.
    CoroutineEntry& e = *entry;
    S().coroutines.push_back(std::move(entry));
    Drive(e, e.root);
    // Read before Sweep, which may free the entry.
    const CoroutineId id = e.id;
    const bool ended = e.finished || e.stopped;
    if (ended) {
        Sweep();
        return 0;
    }
    return id;
}

void Scheduler::Stop(CoroutineId id) {
    for (auto& e : S().coroutines) {
        if (e->id == id) {
            e->stopped = true;
        }
    }
    Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : S().coroutines) {
        if (e->owner == owner) {
            e->stopped = true;
        }
    }
    Sweep();
}

bool Scheduler::IsRunning(CoroutineId id) {
    for (auto& e : S().coroutines) {
        if (e->id == id) {
            return !e->stopped && !e->finished;
        }
    }
    return false;
}

size_t Scheduler::RunningCount() {
    size_t n = 0;
    for (auto& e : S().coroutines) {
        n += (!e->stopped && !e->finished) ? 1 : 0;
    }
    return n;
}

void Scheduler::Run(FramePhase phase) {
    auto& list = S().coroutines;
    ++S().runDepth;
    // Sequences started during this pass have run already; only the ones present at its start
    // are looked at. Index-based: starting a sequence may grow the list.
    const size_t count = list.size();
    // With 3 entries at the start, a fourth added by the second is not visited until the next
    // pass.
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        CoroutineEntry& e = *list[i];
        if (e.stopped || e.finished || e.running) {
            continue;
        }
        Routine::Handle leaf = Leaf(e.root);
        if (!WaitIsOver(leaf.promise().wait, phase)) {
            continue;
        }
        Drive(e, leaf);
    }
    // The depth must drop first, or Sweep would return without erasing.
    --S().runDepth;
    Sweep();
}

InvokeId Scheduler::Invoke(Component* owner, std::function<void()> call, float delay, float repeatRate,
                           bool realtime) {
    InvokeEntry e;
    e.id = ++S().nextInvokeId;
    e.owner = owner;
    if (owner) {
        e.ownerToken = owner->Token();
    }
    e.call = std::move(call);
    e.realtime = realtime;
    e.fireAt = (realtime ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble()) + delay;
    e.repeatRate = repeatRate;
    S().invokes.push_back(std::move(e));
    return S().nextInvokeId;
}

void Scheduler::CancelInvoke(InvokeId id) {
    for (auto& e : S().invokes) {
        if (e.id == id) {
            e.cancelled = true;
        }
    }
}

void Scheduler::CancelInvokes(const Component* owner) {
    for (auto& e : S().invokes) {
        if (e.owner == owner) {
            e.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Component* owner) {
    return std::any_of(S().invokes.begin(), S().invokes.end(),
                       [owner](const InvokeEntry& e) { return e.owner == owner && !e.cancelled; });
}

void Scheduler::RunInvokes() {
    auto& list = S().invokes;
    // Calls added during this pass are left for the next one, even with a delay of zero.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        InvokeEntry& e = list[i];
        if (e.cancelled) {
            continue;
        }
        if (e.owner && e.ownerToken.expired()) {
            e.cancelled = true;
            continue;
        }
        const double now = e.realtime ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble();
        if (now + kTimeEpsilon < e.fireAt) {
            continue;
        }
        if (e.repeatRate > 0.0) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with
            // rate 0.5 and run at 1.02, the next is due at 1.5. After a long frame, missed repeats
            // catch up one per pass.
            e.fireAt += e.repeatRate;
        } else {
            // Marked before the call runs, so IsInvoking no longer counts it from inside the call.
            e.cancelled = true;
        }
        // The call may add invokes and so move the list: take what it needs first.
        auto call = list[i].call;
        call();
    }
    std::erase_if(list, [](const InvokeEntry& e) { return e.cancelled; });
}

// The id counters keep going, so an id from before cannot match a later entry.
void Scheduler::Clear() {
    for (auto& e : S().coroutines) {
        DestroyEntry(*e);
    }
    S().coroutines.clear();
    S().invokes.clear();
}

}  // namespace engine
