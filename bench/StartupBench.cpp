// The service start-up of a first launch with no network and no configuration address: from
// Initializor.Initialize (one second after the splash shows) to Initializor.OnInitialized, in the
// real splash scene with every manager of the run. Reported as the wall time of the frames it
// spans (stepped back to back) and their number; on a device each further frame waits for the
// display, about 16.7 ms at 60 Hz.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/cloud/RemoteConfigService.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/os/BuildSettings.h"
#include "services/Initializor.h"
#include "services/RemoteConfigManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

void BM_StartupToInitialized(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    double worstMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (fs::temp_directory_path() / "quillet-startupbench-XXXXXX").string();
        const fs::path dir = mkdtemp(pattern.data());
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath(dir.string());
        engine::KeyValueStore::Open((dir / "prefs.db").string());
        engine::Resources::SetAssetsDir(QUILLET_BENCH_ASSETS);
        l10n::LocalizationManager::Initialize(engine::Resources::AssetPath("l10n"));
        BuildSettings::Use(BuildSettings{});
        RemoteConfigService::Reset();
        RemoteConfigManager::Reset();
        Initializor::Reset();
        engine::ContentRegistry::RegisterAll();
        engine::SceneManager::LoadScene("InitialScene");
        while (engine::Time::TimeSinceStart() < 1.0f - 1.5f * kFrame) {  // up to the frame that starts the services
            engine::Engine::Step(kFrame);
        }
        bool done = false;
        auto subscription = Initializor::OnInitialized().Subscribe([&] { done = true; });
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        int spanned = 0;
        while (!done && spanned < 600) {
            engine::Engine::Step(kFrame);
            ++spanned;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        worstMs = std::max(worstMs, ms);
        frames = std::max(frames, spanned);
        subscription.Reset();
        Initializor::Reset();
        RemoteConfigManager::Reset();
        RemoteConfigService::Reset();
        engine::Engine::Reset();
        engine::KeyValueStore::Close();
        l10n::LocalizationManager::Reset();
        BuildSettings::Reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["frames"] = frames;
    engine::Log::SetSink({});
}

BENCHMARK(BM_StartupToInitialized)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
