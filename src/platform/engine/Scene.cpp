/*
 * Builds scenes from registered functions and swaps them in: LoadNow destroys the old active
 * scene's roots, runs the builder, makes the new roots live and then raises the two events.
 * LoadScene calls it directly outside a frame; inside one it stores the name for
 * ProcessPendingLoads, which also steps the asynchronous loads. A load leaves the persistent
 * scene's own roots alone.
 */
#include "platform/engine/Scene.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Set only while a builder runs. ActiveScene prefers it, so code called by the builder already
    // sees the new scene as the active one.
    Scene* building = nullptr;
    // Holds one name, so of several LoadScene calls in a frame the last one wins.
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
    std::vector<Ref<GameObject>> liveWithLoadingScene;
    Event<const std::string&, const std::string&> activeSceneChanged;
    Event<const std::string&> sceneLoaded;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

Scene::~Scene() {
    // Roots go in order; each takes its children and components with it.
    while (!roots_.empty()) {
        roots_.pop_back();
    }
}

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

// Never null: without a loaded scene an empty, unnamed one is made on demand.
Scene* SceneManager::ActiveScene() {
    if (S().building) {
        return S().building;
    }
    if (!S().active) {
        S().active = std::make_unique<Scene>("");
        S().active->loaded_ = true;
    }
    return S().active.get();
}

Scene* SceneManager::PersistentScene() {
    if (!S().persistent) {
        S().persistent = std::make_unique<Scene>(kPersistentSceneName);
        S().persistent->loaded_ = true;
    }
    return S().persistent.get();
}

// A scene still being built is not listed, since it becomes `active` only after its builder
// returns.
std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    if (S().active) {
        scenes.push_back(S().active.get());
    }
    if (S().persistent) {
        scenes.push_back(S().persistent.get());
    }
    return scenes;
}

Event<const std::string&, const std::string&>& SceneManager::ActiveSceneChanged() { return S().activeSceneChanged; }
Event<const std::string&>& SceneManager::SceneLoaded() { return S().sceneLoaded; }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // The caller may belong to the scene about to be destroyed, so the swap waits until
    // ProcessPendingLoads.
    if (World::InFrame()) {
        S().pendingLoad = name;
        return;
    }
    LoadNow(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // Marked done so that a caller polling IsDone does not wait forever; progress stays at 0
        // and `completed` is not raised.
        op->done_ = true;
        return op;
    }
    S().asyncLoads.push_back(op);
    return op;
}

void SceneManager::LoadNow(const std::string& name) {
    std::unique_ptr<Scene> previous = std::move(S().active);
    const std::string previousName = previous ? previous->Name() : std::string();
    if (previous) {
        // Unload the old scene first: its objects get OnDisable and OnDestroy.
        while (!previous->roots_.empty()) {
            // Takes the front anew each time because destroy hooks may change the list; the loop
            // relies on DestroyImmediate removing the root from it.
            GameObject::DestroyImmediate(previous->roots_.front().get());
        }
        previous->loaded_ = false;
    }
    auto scene = std::make_unique<Scene>(name);
    S().building = scene.get();
    // The name must be registered, which both public load functions check: operator[] would
    // otherwise insert an empty function, and calling that throws.
    S().builders[name](*scene);
    S().building = nullptr;
    scene->loaded_ = true;
    Scene* raw = scene.get();
    // The scene becomes active before its roots go live, so hooks run by SetLive find it through
    // ActiveScene.
    S().active = std::move(scene);
    // Copy: Awake of a root may add roots.
    std::vector<GameObject*> roots;
    for (const auto& r : raw->roots_) {
        roots.push_back(r.get());
    }
    for (GameObject* root : roots) {
        if (!root->IsLive()) {
            root->SetLive(raw);
        }
    }
    auto persistentRoots = std::exchange(S().liveWithLoadingScene, {});
    for (auto& ref : persistentRoots) {
        // The object may have been destroyed since it was noted, or gone live already; both are
        // skipped.
        if (GameObject* root = ref.Get(); root && !root->IsLive()) {
            root->SetLive(PersistentScene());
        }
    }
    S().activeSceneChanged.Raise(previousName, name);
    S().sceneLoaded.Raise(name);
}

void SceneManager::GoLiveWithLoadingScene(GameObject* object) {
    if (S().building) {
        S().liveWithLoadingScene.emplace_back(object);
    }
}

void SceneManager::ProcessPendingLoads() {
    if (!S().pendingLoad.empty()) {
        // The name is taken out before loading, so one stored during the load is kept for the next
        // call.
        const std::string name = std::exchange(S().pendingLoad, {});
        LoadNow(name);
    }
    // Works on a copy because loads are erased below and hooks may add new ones. The copied
    // pointers also keep each operation alive after its erasure.
    auto loads = S().asyncLoads;
    for (const auto& op : loads) {
        // An asynchronous load needs at least two calls: the first lifts progress from 0 to 0.9, a
        // later one activates the scene.
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;  // "loaded", waiting for activation
            continue;
        }
        if (!op->allowSceneActivation) {
            continue;
        }
        std::erase(S().asyncLoads, op);
        LoadNow(op->sceneName_);
        op->progress_ = 1.0f;
        op->done_ = true;
        op->completed.Raise();
    }
}

// Objects are destroyed while both scenes are still in place, so their hooks can still reach them;
// event handlers are dropped last.
void SceneManager::Reset() {
    if (S().active) {
        while (!S().active->roots_.empty()) {
            GameObject::DestroyImmediate(S().active->roots_.front().get());
        }
    }
    if (S().persistent) {
        while (!S().persistent->roots_.empty()) {
            GameObject::DestroyImmediate(S().persistent->roots_.front().get());
        }
    }
    S().active.reset();
    S().persistent.reset();
    S().builders.clear();
    S().pendingLoad.clear();
    S().asyncLoads.clear();
    S().activeSceneChanged.Clear();
    S().sceneLoaded.Clear();
}

}  // namespace engine
