#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "support/EngineTest.h"

namespace input_test {

// An object with an image at a rectangle given by its centre and size in screen units.
inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                               engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->Transform().SetSize(size);
    g->Transform().SetPosition(centre);
    g->AddComponent<engine::Image>();
    return g;
}

// Presses at `from` (one frame), then moves the pointer to `to` in `frames` even steps, one a frame;
// the pointer stays down.
inline void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::Input::QueuePointerDown(from);
    engine::Engine::Step(1.0f / 60.0f);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine::Input::QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine::Engine::Step(1.0f / 60.0f);
    }
}

}  // namespace input_test
