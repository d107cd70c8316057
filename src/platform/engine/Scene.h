#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class World;

    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A scene load in progress. With activation held back it stops at progress 0.9 until
// `allowSceneActivation` is set.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scenes are built by functions registered under their names. A load replaces every object
// that is not persistent.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Loads at the end of the current frame (at once outside a frame).
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* ActiveScene();
    // The scene that holds persistent objects.
    static Scene* PersistentScene();
    static std::vector<Scene*> LoadedScenes();

    // Raised with the previous and the new active scene's names.
    static Event<const std::string&, const std::string&>& ActiveSceneChanged();
    static Event<const std::string&>& SceneLoaded();

    // Engine use: an object moved out of the scene being built goes live when that scene does.
    static void GoLiveWithLoadingScene(GameObject* object);
    // Engine use: performs pending loads and advances asynchronous ones.
    static void ProcessPendingLoads();
    // Drops every scene and registration (between tests, at shutdown).
    static void Reset();

private:
    static void LoadNow(const std::string& name);
};

}  // namespace engine
