#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace engine {

class Component;
class Scene;

// A node of the object tree: a name, an active flag, a rectangle, components and children.
// Children and components are owned here. An object is live when it belongs to a loaded scene
// (or is persistent); only live objects get hooks. Templates and objects under construction are
// not live.
class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A new object under `parent`, or a new root of the active scene when `parent` is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A new object that belongs nowhere yet (for builders): nothing runs until it is attached.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Places a finished detached tree under `parent` (a root of the active scene when null); its
    // hooks run now, in tree order.
    static GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent);

    // Destruction takes effect at the end of the frame (at once outside a frame).
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the root joined by "/".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsLive() const { return live_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    Scene* GetScene() const { return scene_; }

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Finds a descendant by a relative path such as "Board/0_0".
    GameObject* Find(std::string_view path) const;
    // Moves the object under a new parent (null: a root of the active scene).
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && live_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) {
                continue;
            }
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (auto* t = g->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Every object of type T in the loaded scenes (active ones only unless asked).
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every object of type T anywhere: loaded scenes, inactive objects and templates.
    template <typename T>
    static std::vector<T*> FindObjectsOfTypeAll();
    // An object by its full path ("Canvas/Board/0_0") in the loaded scenes.
    static GameObject* FindByPath(std::string_view path);

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneManager;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }
    static void CollectAll(std::vector<GameObject*>& out, bool includeInactive, bool includeTemplates);
    template <typename T>
    static std::vector<T*> FindObjects(bool includeInactive, bool includeTemplates);

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void RefreshActive(bool parentActive);
    void SetLive(Scene* scene);

    std::string name_;
    RectTransform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool pendingDestroy_ = false;
};

template <typename T>
std::vector<T*> GameObject::FindObjects(bool includeInactive, bool includeTemplates) {
    std::vector<GameObject*> objects;
    CollectAll(objects, includeInactive, includeTemplates);
    std::vector<T*> out;
    for (GameObject* g : objects) {
        for (const auto& c : g->components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    return FindObjects<T>(includeInactive, false);
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfTypeAll() {
    return FindObjects<T>(true, true);
}

}  // namespace engine

#include "platform/engine/Component.h"
