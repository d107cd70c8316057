// Drawing cost of a busy screen: 300 sprites and 60 texts, all moving every frame, one text
// changing every frame. Measured as process CPU time per frame (median of repetitions), with the
// offscreen video driver (which draws on the CPU: no graphics card behind it).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TreeRenderer.h"

namespace {

using engine::GameObject;
using engine::Vector2;

const std::string kAssets = QUILLET_BENCH_ASSETS;

// Sways every sprite a little and rewrites one label per frame.
class Busy : public engine::Component {
protected:
    void Update() override {
        ++frame_;
        const float dx = 6.0f * std::sin(static_cast<float>(frame_) * 0.1f);
        for (size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
            GameObject* child = GetGameObject().Child(i);
            const Vector2 p = child->Transform().AnchoredPosition();
            child->Transform().SetAnchoredPosition({home_[i].x + dx, p.y});
            if (auto* text = child->GetComponent<engine::Text>(); text && i % 60 == static_cast<size_t>(frame_ % 60)) {
                text->SetText("Score " + std::to_string(frame_));
            }
        }
    }
    void Start() override {
        for (size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
            home_.push_back(GetGameObject().Child(i)->Transform().AnchoredPosition());
        }
    }

private:
    long frame_ = 0;
    std::vector<Vector2> home_;
};

void BuildScene() {
    GameObject* root = GameObject::Create("Busy");
    root->Transform().SetAnchors({0, 0}, {1, 1});
    root->Transform().SetSizeDelta({0, 0});
    const char* sprites[] = {"key_default", "key_green", "key_yellow", "tile_green", "tile_gray", "star_filled"};
    for (int i = 0; i < 300; ++i) {
        GameObject* g = GameObject::Create("Sprite" + std::to_string(i), root);
        g->Transform().SetAnchors({0, 0}, {0, 0});
        g->Transform().SetAnchoredPosition({60.0f + 105.0f * static_cast<float>(i % 10), 100.0f + 58.0f * static_cast<float>(i / 10)});
        g->Transform().SetSizeDelta({96, 136});
        auto* image = g->AddComponent<engine::Image>();
        image->SetSprite(sprites[i % 6]);
        if (i % 6 < 3) {
            image->SetType(engine::Image::Type::kSliced);
        }
    }
    for (int i = 0; i < 60; ++i) {
        GameObject* g = GameObject::Create("Text" + std::to_string(i), root);
        g->Transform().SetAnchors({0, 0}, {0, 0});
        g->Transform().SetAnchoredPosition({110.0f + 215.0f * static_cast<float>(i % 5), 150.0f + 140.0f * static_cast<float>(i / 5)});
        g->Transform().SetSizeDelta({200, 60});
        auto* text = g->AddComponent<engine::Text>();
        text->SetText(i % 4 == 0 ? "<color=#43B56AFF>Q</color>UILL" : "Label " + std::to_string(i));
        text->SetFontSize(40);
        text->SetOutlineEnabled(i % 3 == 0);
        text->SetOutlineWidth(3.0f);
    }
    root->AddComponent<Busy>();
}

// One frame: the engine's step, the drawing, the present.
void RunFrames(benchmark::State& state, sdl::SdlWindow& window) {
    sdl::FontLibrary fonts(kAssets + "/fonts");
    sdl::SpriteLibrary sprites(kAssets + "/sprites");
    engine::Engine::Reset();
    BuildScene();
    auto tree = window.Renderer() ? std::make_unique<sdl::TreeRenderer>(window.Renderer(), sprites, fonts)
                                  : std::make_unique<sdl::TreeRenderer>(sprites, fonts);
    const auto frame = [&] {
        engine::Engine::Step(1.0f / 60.0f);
        tree->Draw(window.CurrentLetterbox(), window.Surface());
        window.Present();
    };
    for (int warm = 0; warm < 120; ++warm) {  // every picture rasterised once
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["quads"] = tree->LastStats().quads;
    engine::Engine::Reset();
}

void BM_DrawWindowOffscreenDriver(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (!sdl::SdlWindow::StartVideo(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        sdl::SdlWindow window;
        if (!window.Open("bench", 450, 800, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetLabel(window.Software() ? "drawn on the CPU" : "SDL renderer");
        RunFrames(state, window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    engine::Log::SetSink({});
}

BENCHMARK(BM_DrawWindowOffscreenDriver)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);


// A popup's panel as its opening animation draws it: a 400x500 picture, partly see-through,
// shrunk to 80% onto a 450x800 window, tinted or not. Pixels per second of the bilinear sampling.
void BM_DrawScaledPicture(benchmark::State& state) {
    const bool tinted = state.range(0) != 0;
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 400, 500, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            const uint32_t a = (x / 40 + y / 50) % 3 == 0 ? 0 : ((x + y) % 5 == 0 ? 128 : 255);
            row[x] = (a << 24) | ((a * (x & 0xFF) / 255) << 16) | ((a * (y & 0xFF) / 255) << 8) | (a / 2);
        }
    }
    SDL_FillRect(target.get(), nullptr, 0xFF336699u);
    sdl::PixelCanvas canvas;
    canvas.SetTarget(target.get());
    const engine::Affine2D toPixels{0.8f, 0.0f, 0.0f, -0.8f, 65.0f, 600.0f};
    const sdl::Tint tint = tinted ? sdl::Tint{200, 120, 255, 230} : sdl::Tint{};
    for (auto _ : state) {
        canvas.Draw(*picture, {0, 0, 400, 500}, toPixels, {0.0f, 0.0f, 400.0f, 500.0f}, tint);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 400);
}

BENCHMARK(BM_DrawScaledPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The splash's full-screen background at the default window, read from its PNG as the first frame
// waits for it: the longest piece of work on the start-up's path.
void BM_ReadSplashBackground(benchmark::State& state) {
    const std::string path = kAssets + "/sprites/splash_background@450x800.png";
    for (auto _ : state) {
        std::string error;
        sdl::SurfacePtr picture = sdl::ReadPng(path, error);
        if (!picture) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(picture->pixels);
    }
}

BENCHMARK(BM_ReadSplashBackground)->Unit(benchmark::kMillisecond);

}  // namespace
