#include "app/templates/ButtonBinding.h"

void ButtonBinding::Bind(engine::Button& button, std::function<void()> action) {
    engine::GameObject& object = button.GetGameObject();
    auto* binding = object.GetComponent<ButtonBinding>();
    if (!binding) {
        binding = object.AddComponent<ButtonBinding>();
    }
    binding->listeners_.push_back(button.onClick.Subscribe(std::move(action)));
}
