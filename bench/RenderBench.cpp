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

}  // namespace
