// The level map scrolled fast across 100 sections (about 5 s of flinging at 60 frames a second)
// in the real map scene: the worst frame's CPU time, how many sections were filled and how many
// were alive at once. Once with the engine's frame alone, once with the drawing too (offscreen
// video driver: drawn on the CPU).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DynamicDatabaseManager.h"
#include "map/MapBackground.h"
#include "map/MapLevelsPopulator.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/l10n/LocalizationManager.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TreeRenderer.h"
#include "services/RemoteConfigManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 100;
constexpr float kSectionHeight = 2048.0f;
constexpr int kFrames = 300;  // 5 s at 60 frames a second
constexpr int kRecordedLevels = 2000;

double CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The map scene with a player far along: every node of the first 100 sections has a record.
// The database rows are in place before the scene starts.
class MapWorld {
public:
    MapWorld() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        std::string pattern = (fs::temp_directory_path() / "quillet-mapbench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::KeyValueStore::Open((dir_ / "prefs.db").string());
        engine::Resources::SetAssetsDir(QUILLET_BENCH_ASSETS);
        l10n::LocalizationManager::Initialize(engine::Resources::AssetPath("l10n"));
        l10n::LocalizationManager::SetCurrentLanguage("en");
        RemoteConfigManager::Reset();
        engine::ContentRegistry::RegisterAll();
        for (int level = 1; level <= kRecordedLevels; ++level) {
            DynamicDatabaseManager::CompletedLevel(level, 1 + level % 6, "words", "en");
        }
        engine::SceneManager::LoadScene("MapScene");
        engine::Engine::Step(1.0f / 60.0f);
        engine::Engine::Step(1.0f / 60.0f);
        populator = engine::GameObject::FindObjectsOfType<MapLevelsPopulator>().front();
        scroll = populator->GetComponent<engine::ScrollRect>();
        // On the level to play, section 101: the fling goes down through 100 sections of
        // finished levels, each node a record to look up.
    }
    ~MapWorld() {
        RemoteConfigManager::Reset();
        engine::Engine::Reset();
        engine::KeyValueStore::Close();
        l10n::LocalizationManager::Reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        engine::Log::SetSink({});
    }

    // Section numbers now shown by the pool; a change since the last look is a fill.
    int CountFills() {
        int fills = 0;
        const auto& pool = populator->MapsPool();
        seen_.resize(pool.size(), -1);
        for (size_t i = 0; i < pool.size(); ++i) {
            const int number = pool[i] ? pool[i]->MapNumber() : -1;
            if (number != seen_[i]) {
                ++fills;
                seen_[i] = number;
            }
        }
        return fills;
    }

    // One frame of the fling: the view moves down the map by an even share of 100 sections.
    void Fling() {
        const float perFrame = kSections * kSectionHeight / kFrames;
        engine::GameObject* content = scroll->Content();
        const engine::Vector2 p = content->Transform().AnchoredPosition();
        content->Transform().SetAnchoredPosition({p.x, p.y + perFrame});
    }

    MapLevelsPopulator* populator = nullptr;
    engine::ScrollRect* scroll = nullptr;

private:
    fs::path dir_;
    std::vector<int> seen_;
};

struct FlingResult {
    double worstMs = 0.0;
    double totalMs = 0.0;
    int fills = 0;
    int mostCells = 0;
    int sectionsPassed = 0;
};

template <typename Frame>
FlingResult FlingAcross(MapWorld& world, Frame frame) {
    FlingResult result;
    world.CountFills();
    const int startSection = world.populator->SectionOfItem(world.populator->ScrollList()->LastIndex());
    for (int i = 0; i < kFrames; ++i) {
        world.Fling();
        const double start = CpuNow();
        frame();
        const double ms = (CpuNow() - start) * 1000.0;
        result.worstMs = std::max(result.worstMs, ms);
        result.totalMs += ms;
        result.fills += world.CountFills();
        result.mostCells = std::max(result.mostCells, world.populator->ScrollList()->CellCount());
    }
    result.sectionsPassed = startSection - world.populator->SectionOfItem(world.populator->ScrollList()->LastIndex());
    return result;
}

void Report(benchmark::State& state, const FlingResult& r) {
    state.counters["worst_frame_ms"] = r.worstMs;
    state.counters["mean_frame_ms"] = r.totalMs / kFrames;
    state.counters["sections_passed"] = r.sectionsPassed;
    state.counters["sections_filled"] = r.fills;
    state.counters["most_live_sections"] = r.mostCells;
}

void BM_MapFlingEngineFrames(benchmark::State& state) {
    FlingResult worst;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<MapWorld>();
        state.ResumeTiming();
        const FlingResult r = FlingAcross(*world, [] { engine::Engine::Step(1.0f / 60.0f); });
        state.PauseTiming();
        if (r.worstMs >= worst.worstMs) {
            worst = r;
        }
        world.reset();
        state.ResumeTiming();
    }
    Report(state, worst);
}

void BM_MapFlingDrawnFrames(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (!sdl::SdlWindow::StartVideo(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        sdl::SdlWindow window;
        const int width = static_cast<int>(state.range(0));
        const int height = static_cast<int>(state.range(1));
        if (!window.Open("bench", width, height, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        sdl::FontLibrary fonts(std::string(QUILLET_BENCH_ASSETS) + "/fonts");
        sdl::SpriteLibrary sprites(std::string(QUILLET_BENCH_ASSETS) + "/sprites");
        // A taller window shows the map going on above and below the screen.
        engine::Screen::SetWindow(window.CurrentLetterbox().Window());
        FlingResult worst;
        for (auto _ : state) {
            state.PauseTiming();
            auto world = std::make_unique<MapWorld>();
            auto tree = window.Renderer() ? std::make_unique<sdl::TreeRenderer>(window.Renderer(), sprites, fonts)
                                          : std::make_unique<sdl::TreeRenderer>(sprites, fonts);
            // Every picture rasterised once, as after the first seconds of play: the designs,
            // and the start area at the bottom.
            for (int warm = 0; warm < 60; ++warm) {
                world->Fling();
                engine::Engine::Step(1.0f / 60.0f);
                tree->Draw(window.CurrentLetterbox(), window.Surface());
            }
            world->populator->ScrollList()->RefillCellsFromEnd(0);
            engine::Engine::Step(1.0f / 60.0f);
            tree->Draw(window.CurrentLetterbox(), window.Surface());
            world->populator->UpdateScrollRect();
            state.ResumeTiming();
            const FlingResult r = FlingAcross(*world, [&] {
                engine::Engine::Step(1.0f / 60.0f);
                tree->Draw(window.CurrentLetterbox(), window.Surface());
                window.Present();
            });
            state.PauseTiming();
            if (r.worstMs >= worst.worstMs) {
                worst = r;
            }
            tree.reset();
            world.reset();
            state.ResumeTiming();
        }
        state.SetLabel(std::string(window.Software() ? "drawn on the CPU" : "SDL renderer") + ", " + std::to_string(width) + "x" +
                       std::to_string(height));
        Report(state, worst);
        engine::Screen::SetWindow(engine::Screen::Bounds());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

BENCHMARK(BM_MapFlingEngineFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
// The screen's shape and a tall phone's (20:9).
BENCHMARK(BM_MapFlingDrawnFrames)->Args({540, 960})->Args({540, 1200})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
