#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line, as the game was started. Other parts read it through AppOptions::Current()
// (for example the remote configuration reads configUrl).
struct AppOptions {
    bool headless = false;      // no window: fixed steps, drawing only for screenshots
    bool automation = false;    // JSON requests on standard input, answers on standard output
    bool help = false;
    bool version = false;
    std::string dataDir;        // where the game keeps its files (made when missing)
    std::string assetsDir;      // the game's assets
    std::string scene;          // the scene to open first (developers); empty: the game's own start
    std::string configUrl;      // remote configuration address: https://, http:// or file://
    std::optional<uint64_t> seed;
    std::string clock;          // the game's local time to start from (GameClock); empty: the system's
    double seconds = -1.0;      // run this long (game time), then quit; negative: until closed
    int windowWidth = 450;
    int windowHeight = 800;
    bool windowSizeGiven = false;  // --window: headless screenshots take its shape too

    static const AppOptions& Current();
    static void SetCurrent(AppOptions options);
};

// Reads the arguments; on a mistake returns none and says what was wrong in `error`.
// `executablePath` decides the default assets folder.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, const std::string& executablePath,
                                          std::string& error);

std::string AppOptionsHelp();

// $XDG_DATA_HOME/quillet, else ~/.local/share/quillet.
std::string DefaultDataDir();
// <exe dir>/assets when it exists, else <exe dir>/../share/quillet.
std::string DefaultAssetsDir(const std::string& executablePath);

}  // namespace app
