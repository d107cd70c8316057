#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sdl {

// A stretch of text in one colour; no colour means the text widget's own.
struct TextRun {
    std::string text;
    std::optional<engine::Color> color;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs by its <color=#RRGGBBAA> (or #RRGGBB) ... </color> tags, which may
// nest. A tag without its partner, or any other tag, is kept as plain text, as are all tags when
// rich text is off. Adjacent runs of one colour are merged.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich = true);

// "#RRGGBB" or "#RRGGBBAA" (any case) as a colour.
std::optional<engine::Color> ParseHexColor(std::string_view hex);

}  // namespace sdl
