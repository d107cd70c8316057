#pragma once
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdl/SpriteLibrary.h"

namespace engine {
class Text;
}

namespace sdl {

class FontLibrary;

// A text widget's glyphs drawn into a surface: the block of lines, placed in the widget's box.
struct PaintedText {
    SurfacePtr surface;          // premultiplied; null when there is nothing to draw
    float x = 0.0f;              // the surface's top-left corner from the box's top-left, pixels
    float y = 0.0f;
    bool colorsBaked = false;    // colours are in the pixels; else tint it with the text's colour
};

// Lays out and rasterises texts at a given number of pixels per reference unit: wrapping, best
// fit, alignment, line spacing, rich-text colours and outlines.
class TextPainter {
public:
    explicit TextPainter(FontLibrary& fonts) : fonts_(fonts) {}

    // Everything the picture depends on, for caching by content and size.
    static std::string Key(const engine::Text& text, engine::Vector2 boxSize, float pixelsPerUnit);
    PaintedText Paint(const engine::Text& text, engine::Vector2 boxSize, float pixelsPerUnit);
    // The font size best fit chooses for the box (the text's own size without best fit).
    int FittedSize(const engine::Text& text, engine::Vector2 boxSize, float pixelsPerUnit);

private:
    FontLibrary& fonts_;
};

}  // namespace sdl
