#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything a Ref can point at. Each object carries a token that dies with it, so a
// Ref held by a late callback, a tween or an event knows when its target is gone.
class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> Token() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

// A non-owning reference to an Object that compares equal to null once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            token_ = static_cast<const Object*>(target)->Token();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
