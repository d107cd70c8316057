/*
 * Keeps builder functions by path and runs them on detached objects: Load runs one and caches the
 * result as a template, while Instantiate runs it again for every copy and hands the object to
 * GameObject::Adopt. A template is therefore never cloned; its address only serves as a key back
 * to its path. Two maps and a list describe the same set of templates, so they have to change
 * together. LoadText is separate and reads files under the assets folder.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, Resources::Builder> builders;
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    std::map<const GameObject*, std::string> templatePaths;
    std::vector<GameObject*> templateList;
    std::string assetsDir = "assets";
};

State& S() {
    static State state;
    return state;
}

// "Popups/WinPopup" has its last slash at 6, so the result starts at 7: "WinPopup". A path without
// a slash is its own name.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The list follows the map's path order, not the order of loading.
void RebuildList() {
    S().templateList.clear();
    for (auto& [path, t] : S().templates) {
        S().templateList.push_back(t.get());
    }
}

}  // namespace

// Registering a path again replaces the builder for later copies; a template already loaded stays
// as it was built.
void Resources::Register(const std::string& path, Builder builder) { S().builders[path] = std::move(builder); }

bool Resources::Exists(const std::string& path) { return S().builders.count(path) > 0; }

GameObject* Resources::Load(const std::string& path) {
    auto found = S().templates.find(path);
    if (found != S().templates.end()) {
        return found->second.get();
    }
    auto builder = S().builders.find(path);
    if (builder == S().builders.end()) {
        return nullptr;
    }
    auto root = GameObject::CreateDetached(LastSegment(path));
    builder->second(*root);
    GameObject* raw = root.get();
    S().templatePaths[raw] = path;
    S().templates[path] = std::move(root);
    RebuildList();
    return raw;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
    auto builder = S().builders.find(path);
    if (builder == S().builders.end()) {
        Log::Error("There is no resource at path \"" + path + "\"");
        return nullptr;
    }
    auto root = GameObject::CreateDetached(LastSegment(path) + "(Clone)");
    builder->second(*root);
    return GameObject::Adopt(std::move(root), parent);
}

GameObject* Resources::Instantiate(const GameObject* original, GameObject* parent) {
    auto found = S().templatePaths.find(original);
    if (found == S().templatePaths.end()) {
        Log::Error("Instantiate needs a template loaded from Resources");
        return nullptr;
    }
    return Instantiate(found->second, parent);
}

const std::vector<GameObject*>& Resources::Templates() { return S().templateList; }

void Resources::DropTemplate(GameObject* object) {
    auto found = S().templatePaths.find(object);
    if (found == S().templatePaths.end()) {
        return;
    }
    // The path is copied because erasing the entry destroys the string that `found` refers to. The
    // second erase destroys the template itself, so `object` dangles from there on.
    const std::string path = found->second;
    S().templatePaths.erase(found);
    S().templates.erase(path);
    RebuildList();
}

const std::string& Resources::AssetsDir() { return S().assetsDir; }
void Resources::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }
std::string Resources::AssetPath(const std::string& relative) { return S().assetsDir + "/" + relative; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // "levels" is tried as "levels", "levels.json", "levels.txt". A folder of that name is
    // skipped, and the error code keeps a failed check from throwing.
    for (const char* suffix : {"", ".json", ".txt"}) {
        const std::string full = AssetPath(path + suffix);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) {
            continue;
        }
        std::ifstream in(full, std::ios::binary);
        // A file that exists but cannot be opened ends the search; the remaining suffixes are not
        // tried.
        if (!in) {
            Log::Error("Could not read " + full);
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

// The assets folder setting survives a reset.
void Resources::Reset() {
    S().templates.clear();
    S().templatePaths.clear();
    S().templateList.clear();
    S().builders.clear();
}

}  // namespace engine
