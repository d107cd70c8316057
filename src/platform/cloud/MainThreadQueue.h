#pragma once
#include <cstddef>
#include <functional>

// Hands work from worker threads back to the main thread: workers Post, the frame loop drains
// the queue once per frame (an engine system in the update phase), so results of network work
// touch game state only on the main thread, and never in the middle of a frame's other work.
class MainThreadQueue {
public:
    // Any thread. The task runs on the main thread during a later frame.
    static void Post(std::function<void()> task);
    // Main thread: makes sure the frame loop drains the queue (again after an engine reset).
    static void Attach();
    // Main thread: runs every task posted so far, in order; returns how many ran.
    static size_t Drain();
    // Tasks waiting to run.
    static size_t PendingCount();
    // Drops every waiting task.
    static void Clear();
};
