#pragma once
#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

// The running game as the platform sees it: pause, focus and quit, the data folder, URLs.
class Application {
public:
    static bool IsPlaying() { return playing_; }
    static void SetPlaying(bool playing) { playing_ = playing; }

    // The platform tells the game it went to the background (true) or came back (false).
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsFocused() { return focused_; }
    // Ends the game after the current frame; components get OnApplicationQuit first.
    static void Quit();
    static bool QuitRequested() { return quitRequested_; }

    static Event<bool>& Paused();
    static Event<bool>& Focused();
    static Event<>& Quitting();

    // Where the game keeps its files (key-value store, records, progress files).
    static const std::string& PersistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    // Opens an address in the system's browser; the platform layer installs the opener.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    static std::string Version() { return version_; }
    static void SetVersion(std::string version) { version_ = std::move(version); }

    static void Reset();

private:
    static inline bool playing_ = false;
    static inline bool focused_ = true;
    static inline bool quitRequested_ = false;
    static inline std::string dataPath_ = ".";
    static inline std::string version_ = "0.0.0";
};

}  // namespace engine
