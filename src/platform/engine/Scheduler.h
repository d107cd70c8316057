#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/Coroutine.h"

namespace engine {

class Component;

using CoroutineId = uint64_t;
using InvokeId = uint64_t;

enum class FramePhase { kFixedUpdate, kUpdate, kEndOfFrame };

// Runs the timed sequences and the delayed calls of every component. Components reach it through
// their own StartCoroutine / Invoke; a component's sequences and calls die with it.
class Scheduler {
public:
    // Runs the routine at once up to its first wait. Returns 0 when it ended right away.
    static CoroutineId Start(Component* owner, Routine routine);
    static void Stop(CoroutineId id);
    static void StopAll(const Component* owner);
    static bool IsRunning(CoroutineId id);
    static size_t RunningCount();

    // Resumes the sequences whose wait is over in this phase of the frame.
    static void Run(FramePhase phase);

    // A call after `delay` seconds (scaled time unless `realtime`), repeated every `repeatRate`
    // seconds when that is above zero.
    static InvokeId Invoke(Component* owner, std::function<void()> call, float delay,
                           float repeatRate = 0.0f, bool realtime = false);
    static void CancelInvoke(InvokeId id);
    static void CancelInvokes(const Component* owner);
    static bool IsInvoking(const Component* owner);
    static void RunInvokes();

    // Drops every sequence and call (used between tests and at shutdown).
    static void Clear();
};

}  // namespace engine
