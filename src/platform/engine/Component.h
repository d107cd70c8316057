#pragma once
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class GameObject;
class RectTransform;

// Base of every behaviour placed on a GameObject. The engine calls the hooks in this order:
// Awake (when the component first becomes live and active), OnEnable, Start (before its first
// Update), Update / FixedUpdate / LateUpdate every frame while active and enabled, OnDisable,
// OnDestroy. Timed sequences and delayed calls started here stop with the component.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    RectTransform& GetRectTransform() const;
    const std::string& Name() const;
    template <typename T>
    T* GetComponent() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The class name without namespaces, for the object tree the automation driver lists.
    std::string ClassName() const;

    // Timed sequences owned by this component. Starting one on an inactive object is refused
    // (logged), as nothing would ever resume it.
    CoroutineId StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed calls owned by this component.
    InvokeId Invoke(std::function<void()> call, float delay);
    InvokeId InvokeRepeating(std::function<void()> call, float delay, float repeatRate);
    // An ambient loop (a bob, a shine, a shake now and then): repeats as InvokeRepeating does,
    // but the repeats that fall while the game sleeps are skipped (Idle).
    InvokeId InvokeAmbient(std::function<void()> call, float delay, float repeatRate);
    void CancelInvoke(InvokeId id);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;      // OnDestroy ran
    size_t worldIndex_ = static_cast<size_t>(-1);
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
