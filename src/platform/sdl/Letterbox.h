#pragma once
#include "platform/engine/Math.h"

namespace sdl {

// Where the 1080 x 1920 reference screen lies in a window's drawable pixels: scaled to fit,
// centred, with bars on the long sides. Reference units have y up; pixels have y down.
struct Letterbox {
    float scale = 1.0f;    // pixels per reference unit
    float offsetX = 0.0f;  // pixels from the left edge to the reference screen
    float offsetY = 0.0f;  // pixels from the top edge to the reference screen
    int pixelWidth = 0;
    int pixelHeight = 0;

    static Letterbox Fit(int pixelWidth, int pixelHeight);

    engine::Vector2 ToPixels(engine::Vector2 reference) const;
    engine::Vector2 ToReference(engine::Vector2 pixels) const;
    // The whole window in reference units (for engine::Screen::SetWindow).
    engine::Rect Window() const;
    // Whether a pixel lies on the reference screen (not on a bar).
    bool Covers(engine::Vector2 pixels) const;
};

}  // namespace sdl
