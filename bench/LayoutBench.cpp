// The layout pass of the gameplay screen: a 6 x 5 board in a grid, a keyboard of three rows of
// ten keys with captions, and a fitted list of 100 entries. A settled frame only checks inputs;
// a changed one lays the touched group out again.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/ContentSizeFitter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GridLayoutGroup.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/Text.h"
#include "platform/engine/VerticalLayoutGroup.h"

namespace {

using namespace engine;

GameObject* BuildScreen() {
    Engine::Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* board = GameObject::Create("Board", canvas);
    board->Transform().SetSizeDelta({900, 1080});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({160, 160});
    grid->SetConstraint(GridLayoutGroup::Constraint::kFixedColumnCount);
    grid->SetConstraintCount(5);
    for (int i = 0; i < 30; ++i) {
        GameObject::Create(std::to_string(i / 5) + "_" + std::to_string(i % 5), board);
    }
    GameObject* keyboard = GameObject::Create("Keyboard", canvas);
    keyboard->Transform().SetSizeDelta({1080, 480});
    keyboard->AddComponent<VerticalLayoutGroup>()->SetSpacing(12);
    for (int r = 0; r < 3; ++r) {
        GameObject* row = GameObject::Create("Row" + std::to_string(r), keyboard);
        row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(8);
        for (int k = 0; k < 10; ++k) {
            GameObject::Create("Key" + std::to_string(k), row)->AddComponent<Text>()->SetText(std::string(1, 'A' + k));
        }
    }
    GameObject* content = GameObject::Create("Content", canvas);
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->AddComponent<VerticalLayoutGroup>()->SetChildControlHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::kPreferredSize);
    for (int i = 0; i < 100; ++i) {
        GameObject::Create("Entry" + std::to_string(i), content)->Transform().SetSizeDelta({1, 120});
    }
    Canvas::ForceUpdateCanvases();
    return canvas;
}

void BM_SettledLayoutPass(benchmark::State& state) {
    BuildScreen();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_SettledLayoutPass);

void BM_LayoutPassAfterACaptionChange(benchmark::State& state) {
    GameObject* canvas = BuildScreen();
    Text* caption = canvas->Find("Keyboard/Row1/Key3")->GetComponent<Text>();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        caption->SetText(wide ? "WW" : "D");
        Canvas::ForceUpdateCanvases();
    }
    Engine::Reset();
}
BENCHMARK(BM_LayoutPassAfterACaptionChange);

void BM_ForcedBoardRebuild(benchmark::State& state) {
    GameObject* canvas = BuildScreen();
    RectTransform& board = canvas->Find("Board")->Transform();
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(board);
    }
    Engine::Reset();
}
BENCHMARK(BM_ForcedBoardRebuild);

}  // namespace
namespace {
void BM_ForcedKeyboardRebuild(benchmark::State& state) {
    GameObject* canvas = BuildScreen();
    RectTransform& keyboard = canvas->Find("Keyboard")->Transform();
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(keyboard);
    }
    Engine::Reset();
}
BENCHMARK(BM_ForcedKeyboardRebuild);
}  // namespace
