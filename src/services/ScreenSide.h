#pragma once
#include <cstdint>

// The nine tap regions of the cheat console's tap sequence (kNone: between them).
enum class ScreenSide : int32_t {
    kTopLeft = 0,
    kTopCenter = 1,
    kTopRight = 2,
    kMiddleLeft = 3,
    kMiddleCenter = 4,
    kMiddleRight = 5,
    kBottomLeft = 6,
    kBottomCenter = 7,
    kBottomRight = 8,
    kNone = 9,
};
