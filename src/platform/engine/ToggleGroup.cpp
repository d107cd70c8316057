#include "platform/engine/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return t == nullptr || t == toggle; });
}

void ToggleGroup::ToggleTurnedOn(Toggle* toggle) {
    const auto toggles = toggles_;  // turning one off may run handlers that change the group
    for (const Ref<Toggle>& t : toggles) {
        if (Toggle* other = t.Get(); other && other != toggle) {
            other->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const auto toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (Toggle* toggle = t.Get()) {
            toggle->SetIsOn(false);
        }
    }
}

}  // namespace engine
