#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/RichText.h"

namespace sdl {

struct LinePiece {
    std::string text;
    std::optional<engine::Color> color;
    float x = 0.0f;  // from the line's start
    float width = 0.0f;
};

struct TextLine {
    std::vector<LinePiece> pieces;  // adjacent pieces differ in colour
    float width = 0.0f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0.0f;        // of the widest line
    bool brokeWords = false;   // a word wider than the line had to be split
};

// Width of a piece of text at the font being laid out.
using MeasureText = std::function<float(std::string_view)>;

// Lays runs out in lines: "\n" always breaks; with a positive `maxWidth` lines also wrap between
// words, and a word longer than a whole line is split between letters. Spaces at the
// start of a wrapped line and at the end of any line are dropped.
TextBlock LayoutText(const std::vector<TextRun>& runs, float maxWidth, const MeasureText& measure);

}  // namespace sdl
