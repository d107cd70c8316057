#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Templates registered under resource paths ("Popups/WinPopup", "SoundsManager") and the asset
// folder that holds the game's data files. A template is built once when loaded and lives outside
// every scene (no hooks run on it); a copy is built afresh by the same builder, named
// "Name(Clone)", and becomes live where it is placed.
class Resources {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);

    // The template object at `path`, or null when nothing is registered there.
    static GameObject* Load(const std::string& path);
    // A live copy of the template under `parent` (a root of the active scene when null).
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // A live copy of a template object returned by Load.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

    static const std::vector<GameObject*>& Templates();
    static void DropTemplate(GameObject* object);

    // The folder of the game's assets (dictionary, sprites, sounds, tables).
    static const std::string& AssetsDir();
    static void SetAssetsDir(std::string dir);
    static std::string AssetPath(const std::string& relative);
    // The text of assets/<path> (tried as given, then with .json and .txt); none when missing.
    static std::optional<std::string> LoadText(const std::string& path);

    static void Reset();
};

}  // namespace engine
