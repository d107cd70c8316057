#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// The advertising manager. Its report that the ad service has initialised ends the game's
// start-up.
class AdsManager : public engine::Component {
public:
    static engine::Event<>& OnInitComplete();
};
