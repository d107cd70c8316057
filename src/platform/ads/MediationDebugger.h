#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The ad service's mediation debugger for testers: whether the service is initialised, its
// privacy flags, and each format's state (off while its ad unit is not configured). Ad unit ids
// and the SDK key are build settings and are never shown, only whether they are set.
class MediationDebugger : public engine::Component {
public:
    engine::Ref<engine::Text> reportText;
    engine::Ref<engine::Button> closeButton;

    // The report as it stands now (lines joined by "\n").
    static std::string Report();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Subscription closeClicked_;
};
