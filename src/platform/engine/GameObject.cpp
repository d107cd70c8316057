#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

void PreOrder(GameObject* g, const std::function<void(GameObject*)>& f) {
    f(g);
    for (const auto& child : g->Children()) {
        PreOrder(child.get(), f);
    }
}

std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject* g) {
    if (g->Parent()) {
        return nullptr;
    }
    if (Scene* s = g->GetScene()) {
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&s->Roots());
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then own components, so that no component outlives its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
        if (parent->live_) {
            raw->SetLive(parent->scene_);
        }
        RectTransform::MarkChanged();
        return raw;
    }
    Scene* scene = SceneManager::ActiveScene();
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
    if (scene->IsLoaded()) {
        raw->SetLive(scene);
    }
    RectTransform::MarkChanged();
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    Scene* scene = parent ? parent->scene_ : SceneManager::ActiveScene();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        raw->parent_ = nullptr;
        scene->roots_.push_back(std::move(object));
    }
    PreOrder(raw, [scene](GameObject* g) { g->scene_ = scene; });
    // Only the flags: hooks run once, from SetLive below.
    std::function<void(GameObject*, bool)> flags = [&](GameObject* g, bool parentOn) {
        g->activeInHierarchy_ = parentOn && g->activeSelf_;
        for (const auto& child : g->children_) {
            flags(child.get(), g->activeInHierarchy_);
        }
    };
    flags(raw, parent ? parent->activeInHierarchy_ : true);
    const bool live = parent ? parent->live_ : scene->IsLoaded();
    if (live) {
        raw->SetLive(scene);
    }
    RectTransform::MarkChanged();
    return raw;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        path = p->name_ + "/" + path;
    }
    return path;
}

void GameObject::SetLive(Scene* scene) {
    std::vector<GameObject*> subtree;
    PreOrder(this, [&](GameObject* g) {
        g->scene_ = scene;
        g->live_ = true;
        subtree.push_back(g);
    });
    for (GameObject* g : subtree) {
        if (!g->activeInHierarchy_ || !g->live_) {
            continue;
        }
        // Index loop: Awake may add components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            World::Awaken(c);
            World::CallEnable(c);
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (live_ && activeInHierarchy_) {
        World::Awaken(raw);
        World::CallEnable(raw);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    RectTransform::MarkChanged();
}

void GameObject::RefreshActive(bool parentActive) {
    std::vector<GameObject*> turnedOn;
    std::vector<GameObject*> turnedOff;
    std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool parentOn) {
        const bool now = parentOn && g->activeSelf_;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            (now ? turnedOn : turnedOff).push_back(g);
        }
        for (const auto& child : g->children_) {
            walk(child.get(), now);
        }
    };
    walk(this, parentActive);
    for (GameObject* g : turnedOff) {
        for (const auto& c : g->components_) {
            if (g->live_) {
                World::CallDisable(c.get());
                // Deactivating an object stops its timed sequences.
                c->StopAllCoroutines();
            }
        }
    }
    for (GameObject* g : turnedOn) {
        if (!g->live_) {
            continue;
        }
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            World::Awaken(c);
            World::CallEnable(c);
        }
    }
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->name_ != rootName) {
                continue;
            }
            if (GameObject* found = root->Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<GameObject>& c) { return c.get() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) {
        return;
    }
    const Vector2 worldPosition = transform_.Position();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (auto* roots = OwnerList(this)) {
        auto it = std::find_if(roots->begin(), roots->end(),
                               [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
        if (it != roots->end()) {
            self = std::move(*it);
            roots->erase(it);
        }
    }
    if (!self) {
        Log::Error("SetParent on an object that nobody owns: " + name_);
        return;
    }
    Scene* targetScene = newParent ? newParent->scene_ : SceneManager::ActiveScene();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        targetScene->roots_.push_back(std::move(self));
    }
    const bool targetLive = newParent ? newParent->live_ : targetScene->IsLoaded();
    if (targetLive && !live_) {
        SetLive(targetScene);
    } else {
        PreOrder(this, [targetScene](GameObject* g) { g->scene_ = targetScene; });
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
    }
    RectTransform::MarkChanged();
}

int GameObject::SiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->Roots() : nullptr);
    if (!list) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : OwnerList(this);
    if (!list || list->empty()) {
        return;
    }
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
    RectTransform::MarkChanged();
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) {
        return;
    }
    if (!World::InFrame() && !World::InHook()) {
        DestroyImmediate(object);
        return;
    }
    object->pendingDestroy_ = true;
    World::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component) {
        return;
    }
    World::QueueDestroy(component);
    if (!World::InFrame() && !World::InHook()) {
        World::FlushDestroyQueue();
    }
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object) {
        return;
    }
    object->pendingDestroy_ = true;
    std::vector<GameObject*> subtree;
    PreOrder(object, [&](GameObject* g) { subtree.push_back(g); });
    for (GameObject* g : subtree) {
        for (const auto& c : g->components_) {
            World::CallDisable(c.get());
        }
    }
    for (GameObject* g : subtree) {
        for (const auto& c : g->components_) {
            World::CallDestroy(c.get());
        }
    }
    RectTransform::MarkChanged();
    if (object->parent_) {
        object->parent_->DetachChild(object);  // the returned owner deletes it here
        return;
    }
    if (auto* roots = OwnerList(object)) {
        std::erase_if(*roots, [object](const std::unique_ptr<GameObject>& c) { return c.get() == object; });
        return;
    }
    Resources::DropTemplate(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    GameObject* root = object;
    while (root->parent_) {
        root = root->parent_;
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (root->scene_ == persistent) {
        return;
    }
    auto* roots = OwnerList(root);
    if (!roots) {
        return;
    }
    auto it = std::find_if(roots->begin(), roots->end(),
                           [root](const std::unique_ptr<GameObject>& c) { return c.get() == root; });
    if (it == roots->end()) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots->erase(it);
    persistent->roots_.push_back(std::move(owned));
    PreOrder(root, [persistent](GameObject* g) { g->scene_ = persistent; });
    // Made persistent while its scene is still being built: it goes live with that scene.
    if (!root->live_) {
        SceneManager::GoLiveWithLoadingScene(root);
    }
}

void GameObject::CollectAll(std::vector<GameObject*>& out, bool includeInactive, bool includeTemplates) {
    std::function<void(GameObject*)> walk = [&](GameObject* g) {
        if (!includeInactive && !g->activeInHierarchy_) {
            return;
        }
        if (g->pendingDestroy_ && !includeTemplates) {
            return;
        }
        out.push_back(g);
        for (const auto& child : g->children_) {
            walk(child.get());
        }
    };
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            walk(root.get());
        }
    }
    if (includeTemplates) {
        for (GameObject* t : Resources::Templates()) {
            walk(t);
        }
    }
}

}  // namespace engine
