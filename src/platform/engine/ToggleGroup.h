#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, tapping the one that is on
// keeps it on.
class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // Toggle use.
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void ToggleTurnedOn(Toggle* toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
