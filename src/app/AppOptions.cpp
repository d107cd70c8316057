#include "app/AppOptions.h"

#include "app/GameClock.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace app {
namespace fs = std::filesystem;

namespace {

AppOptions& CurrentOptions() {
    static AppOptions options;
    return options;
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= 0.0 && out < 1e9;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last;
}

// "WxH" in whole pixels, each from 90 to 4096.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() ||
        text.find_first_not_of("0123456789", 0) != x || text.find_first_not_of("0123456789", x + 1) != std::string::npos ||
        x > 4 || text.size() - x - 1 > 4) {
        return false;
    }
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= 90 && width <= 4096 && height >= 90 && height <= 4096;
}

bool HasScheme(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "file://"}) {
        if (url.rfind(scheme, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

const AppOptions& AppOptions::Current() { return CurrentOptions(); }
void AppOptions::SetCurrent(AppOptions options) { CurrentOptions() = std::move(options); }

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "quillet").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "quillet").string();
    }
    return (fs::current_path() / "quillet-data").string();
}

std::string DefaultAssetsDir(const std::string& executablePath) {
    const fs::path dir = fs::path(executablePath).parent_path();
    std::error_code ec;
    if (fs::is_directory(dir / "assets", ec)) {
        return (dir / "assets").string();
    }
    return (dir / ".." / "share" / "quillet").lexically_normal().string();
}

std::string AppOptionsHelp() {
    return "Usage: quillet [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames; screenshots still work)\n"
           "  --automation        take JSON requests on standard input, one per line (docs/automation.md)\n"
           "  --data-dir DIR      keep the player's files in DIR (default $XDG_DATA_HOME/quillet)\n"
           "  --assets DIR        read the game's assets from DIR (default: assets next to the program)\n"
           "  --seconds N         run N seconds of game time, then quit\n"
           "  --scene NAME        open scene NAME first (for developers)\n"
           "  --seed N            seed the game's random choices\n"
           "  --config-url URL    remote configuration at URL (https://, http:// or file://)\n"
           "  --clock TIME        start the game's clock at local TIME (2026-03-01 or 2026-03-01T23:59:30)\n"
           "  --window WxH        open a window of W x H pixels (headless: screenshots of that shape)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, const std::string& executablePath,
                                          std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--data-dir" || arg == "--assets" || arg == "--seconds" || arg == "--scene" ||
                                arg == "--seed" || arg == "--config-url" || arg == "--clock" || arg == "--window";
        if (takesValue && i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = takesValue ? argv[++i] : "";
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--automation") {
            o.automation = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            o.dataDir = value;
        } else if (arg == "--assets") {
            o.assetsDir = value;
        } else if (arg == "--scene") {
            o.scene = value;
        } else if (arg == "--seconds") {
            if (!ParseNumber(value, o.seconds)) {
                error = "--seconds needs a number of seconds, not '" + value + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!ParseSeed(value, seed)) {
                error = "--seed needs a whole number, not '" + value + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--clock") {
            if (!GameClock::Parse(value)) {
                error = "--clock needs a local time such as 2026-03-01 or 2026-03-01T23:59:30, not '" + value + "'";
                return std::nullopt;
            }
            o.clock = value;
        } else if (arg == "--window") {
            if (!ParseWindowSize(value, o.windowWidth, o.windowHeight)) {
                error = "--window needs a size in pixels such as 1280x720 (90 to 4096 a side), not '" + value + "'";
                return std::nullopt;
            }
            o.windowSizeGiven = true;
        } else if (arg == "--config-url") {
            if (!HasScheme(value)) {
                error = "--config-url needs an https://, http:// or file:// address, not '" + value + "'";
                return std::nullopt;
            }
            o.configUrl = value;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) {
        o.dataDir = DefaultDataDir();
    }
    if (o.assetsDir.empty()) {
        o.assetsDir = DefaultAssetsDir(executablePath);
    }
    return o;
}

}  // namespace app
