#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/engine/Math.h"

namespace engine {
class Text;
}

namespace sdl {

// The TrueType fonts of assets/fonts, by name (the file name without ".ttf"), opened once per
// pixel size (and outline width). An unknown font is reported once and replaced by the default.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    explicit FontLibrary(std::string fontsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return ready_; }
    std::string PathOf(const std::string& name) const;
    // The font at `pixelSize`, drawing outlines `outline` pixels wide; null when no font at all.
    TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);

    // What Text::PreferredSize asks: the unwrapped size at the text's own font size.
    engine::Vector2 PreferredSize(const engine::Text& text);

private:
    std::string dir_;
    bool initialised_ = false;
    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> known_;  // whether each requested name has a file
};

}  // namespace sdl
