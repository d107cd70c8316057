#pragma once
#include <functional>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace tween {

// a + (b - a) * k, landing exactly on a at 0 and on b at 1.
inline float Mix(float a, float b, float k) {
    if (k == 0.0f) {
        return a;
    }
    if (k == 1.0f) {
        return b;
    }
    return a + (b - a) * k;
}
inline engine::Vector2 Mix(engine::Vector2 a, engine::Vector2 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k)};
}
inline engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)};
}
inline engine::Color Mix(engine::Color a, engine::Color b, float k) {
    return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}

// Animates one value of a target from what the getter reads when the delay ends to `end`. The
// getter and setter are only called while the target lives; a tween without a target (null)
// trusts its getter and setter to stay valid.
template <typename T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(engine::Object* target, Getter get, Setter set, T end, float duration)
        : target_(target), key_(target), hasTarget_(target != nullptr), get_(std::move(get)),
          set_(std::move(set)), to_(end) {
        SetDuration(duration);
    }

    bool Animates(const void* key) const override { return key != nullptr && key == key_; }
    bool TargetGone() const override { return hasTarget_ && target_ == nullptr; }

protected:
    void Startup() override {
        if (!TargetGone()) {
            from_ = get_();
        }
    }
    void Render(int64_t loop, double loopTime) override {
        if (TargetGone()) {
            return;
        }
        float k = Progress(loop, loopTime);
        if (loopType_ == LoopType::kIncremental) {
            k += static_cast<float>(loop);
        }
        set_(Mix(from_, to_, k));
    }

private:
    engine::Ref<engine::Object> target_;
    const void* key_;
    bool hasTarget_;
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

// A tween that only takes time: a delayed call (its call is the completion callback) or a pause.
class IntervalTween final : public Tween {
public:
    explicit IntervalTween(engine::Object* target) : target_(target), key_(target), hasTarget_(target != nullptr) {}

    bool Animates(const void* key) const override { return key != nullptr && key == key_; }
    bool TargetGone() const override { return hasTarget_ && target_ == nullptr; }

protected:
    void Render(int64_t, double) override {}

private:
    engine::Ref<engine::Object> target_;
    const void* key_;
    bool hasTarget_;
};

}  // namespace tween
