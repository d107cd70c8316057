#include <cstdio>
#include <cstdlib>
#include <string>

#include "BuildInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

// Headless run: the engine at a fixed step for a given time.
int main(int argc, char** argv) {
    bool headless = false;
    double seconds = -1.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--data-dir" && i + 1 < argc) {
            engine::Application::SetPersistentDataPath(argv[++i]);
        } else if (arg == "--version") {
            std::printf("quillet %s\n", QUILLET_VERSION);
            return 0;
        }
    }
    if (!headless) {
        engine::Log::Error("Only --headless runs are available in this build");
        return 2;
    }
    const float step = 1.0f / 60.0f;
    for (int frame = 0; seconds < 0 || frame * step < seconds; ++frame) {
        engine::Engine::Step(step);
        if (engine::Application::QuitRequested()) {
            break;
        }
    }
    engine::Engine::Reset();
    return 0;
}
