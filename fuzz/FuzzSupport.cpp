#include "FuzzSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "data/DataTemplates.h"
#include "platform/cloud/RemoteConfigService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/l10n/LocalizationManager.h"
#include "services/RemoteConfigManager.h"

namespace fuzz_support {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

void Initialize() {
    if (!Folder().empty()) {
        return;
    }
    // Memory-backed when the system has it: the game flushes every file it replaces, which on a
    // disk would cost most of each run.
    std::error_code error;
    const bool shm = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0;
    const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillet-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a data folder\n");
        std::abort();
    }
    Folder() = pattern;
    std::atexit(RemoveFolder);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Application::SetPersistentDataPath(Folder().string());
    engine::Resources::SetAssetsDir(QUILLET_FUZZ_ASSETS);
}

const std::filesystem::path& DataFolder() { return Folder(); }

void ResetGame() {
    RemoteConfigManager::Reset();
    RemoteConfigService::Reset();
    l10n::LocalizationManager::Reset();
    engine::Engine::Reset();
    engine::KeyValueStore::OpenInMemory();
    l10n::LocalizationManager::Initialize(engine::Resources::AssetPath("l10n"));
    l10n::LocalizationManager::SetCurrentLanguage("en");
    RegisterDataTemplates();
}

bool LoadRemoteConfig(const nlohmann::json& document) {
    const auto path = Folder() / "served_config.json";
    WriteFile(path, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    RemoteConfigService::SetConfigUrl("file://" + path.string());
    bool fetched = false;
    auto subscription = RemoteConfigManager::OnFetched().Subscribe([&] { fetched = true; });
    RemoteConfigManager::Initialize();
    // The file is read on the service's worker thread; the result comes back through the frame loop.
    for (int i = 0; i < 20000 && !fetched; ++i) {
        engine::Engine::Step(1.0f / 60.0f);
        if (!fetched) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    return fetched;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz_support
