// One frame of a busy screen: 2,000 live objects with an Update, 1,000 running tweens and 500
// timed sequences waiting. The frame budget for all of that is 0.5 ms.
#include <benchmark/benchmark.h>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

// The smallest useful Update: a counter, as a blinking caret or an idle timer would keep.
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

class Waiter : public Component {
public:
    Routine WaitLong() { co_await WaitForSeconds{1.0e6f}; }
};

void BuildScene(int objects, int tickers, int tweens, int sequences) {
    Engine::Reset();
    GameObject* root = GameObject::Create("Canvas");
    for (int i = 0; i < objects; ++i) {
        GameObject* g = GameObject::Create("Item" + std::to_string(i), root);
        if (i < tickers) {
            g->AddComponent<Ticker>();
        }
        if (i < tweens) {
            tween::Tweens::Scale(*g, 1.1f, 0.5f + 0.001f * i).SetLoops(-1, tween::LoopType::kYoyo);
        }
        if (i < sequences) {
            auto* w = g->AddComponent<Waiter>();
            w->StartCoroutine(w->WaitLong());
        }
    }
    Engine::Step(1.0f / 60.0f);  // Start hooks and the first tween frame are not the steady state
    Engine::Step(1.0f / 60.0f);
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    BuildScene(2000, 2000, 1000, 500);
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The parts on their own, to see where a slow frame goes.
void BM_EngineFrameObjectsOnly(benchmark::State& state) {
    BuildScene(2000, 2000, 0, 0);
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_EngineFrameObjectsOnly)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameTweensOnly(benchmark::State& state) {
    BuildScene(1000, 0, 1000, 0);
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    Engine::Reset();
}
BENCHMARK(BM_EngineFrameTweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
