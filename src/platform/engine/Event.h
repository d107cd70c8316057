#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A subscription to an Event. Unsubscribes when reset or destroyed, so a component that keeps its
// subscriptions as members can never be called after it is gone.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) {
            auto cancel = std::exchange(cancel_, {});
            cancel();
        }
    }
    bool Active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// A multicast event. Handlers run in subscription order; subscribing or unsubscribing while the
// event is raised is safe (a handler removed during a raise is not called afterwards).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = ++state_->nextId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                Remove(*state, id);
            }
        });
    }

    void Raise(Args... args) const {
        // Copy the list: handlers may change it while it runs.
        const auto snapshot = state_->handlers;
        for (const auto& entry : snapshot) {
            if (!Contains(*state_, entry.id)) {
                continue;
            }
            (*entry.handler)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t HandlerCount() const { return state_->handlers.size(); }
    void Clear() { state_->handlers.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        uint64_t nextId = 0;
        std::vector<Entry> handlers;
    };

    static void Remove(State& state, uint64_t id) {
        std::erase_if(state.handlers, [id](const Entry& e) { return e.id == id; });
    }
    static bool Contains(const State& state, uint64_t id) {
        for (const auto& e : state.handlers) {
            if (e.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
