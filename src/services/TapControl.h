#pragma once
#include <cstdint>

#include "services/ScreenSide.h"

// One step of the cheat console's tap sequence: this many taps in this region.
struct TapControl {
    ScreenSide side = ScreenSide::kNone;
    int32_t tapCount = 0;
};
