#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class Text;
}

namespace sdl {

// The folders where the system's font packages put the faces the game uses (from the build).
std::vector<std::string> SystemFontDirs();
// The file NAME.ttf in the first of `dirs` that holds it; empty when none does.
std::string FindFontFile(const std::vector<std::string>& dirs, const std::string& name);
// The folders as a log line names them.
std::string JoinFolders(const std::vector<std::string>& dirs);

// A stretch of a line drawn with one font: the face where it has the letters, else the fallback.
struct FontRun {
    std::string_view text;
    TTF_Font* font = nullptr;
};
// Splits `s` between `face` and `fallback` by who has each character's glyph; one run when the
// face has them all or there is no fallback. A character neither has stays with the face.
std::vector<FontRun> SplitByGlyphs(TTF_Font* face, TTF_Font* fallback, std::string_view s);
// The width of `s` drawn run by run.
float RunsWidth(TTF_Font* face, TTF_Font* fallback, std::string_view s);

// TrueType fonts by name (the file name without ".ttf"), looked for in the game's own fonts
// folder first and then where the system's font packages put them, opened once per pixel size
// (and outline width). Each file is read once and its bytes kept, so that a new size reads
// nothing from disk. At most kOpenFonts sizes stay open, the least recently asked for closed
// first: a font from Get stays valid until kOpenFonts - 1 other sizes have been asked for, so
// callers use what they get at once and do not keep it. An unknown font is reported once and
// replaced by the default face; letters a face lacks are drawn with the fallback face.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "Quicksand-Bold";
    static constexpr const char* kFallbackFont = "DejaVuSans-Bold";
    // Each open size holds its own FreeType face and HarfBuzz tables, about 90 KB, and fitting a
    // text to its box tries sizes it is not drawn at: by the end of a level some 70 sizes had
    // been opened, 6 MiB. A text's picture is kept once drawn, so the sizes in use at any time
    // are few; a text draws with four fonts at most (face and fallback, plain and outlined).
    static constexpr size_t kOpenFonts = 16;
    // The faces the game cannot do without.
    static std::vector<std::string> RequiredFonts() { return {kDefaultFont, kFallbackFont}; }

    // `fontsDir` first, then the system's font folders.
    explicit FontLibrary(std::string fontsDir);
    explicit FontLibrary(std::vector<std::string> dirs);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return ready_; }
    // The file a font name is read from; empty when there is none.
    std::string PathOf(const std::string& name) const { return FindFontFile(dirs_, name); }
    // The font at `pixelSize`, drawing outlines `outline` pixels wide; null when no font at all.
    TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);
    // The face for letters that `name` lacks, at the same size; null when there is none.
    TTF_Font* FallbackFor(const std::string& name, int pixelSize, int outline = 0);
    // The same for drawing `text`: null too when the face has all its letters, so that the
    // fallback face is read only once a text needs it.
    TTF_Font* FallbackFor(const std::string& name, int pixelSize, int outline, std::string_view text);

    // What Text::PreferredSize asks: the unwrapped size at the text's own font size.
    engine::Vector2 PreferredSize(const engine::Text& text);

    // Font files read from disk so far (each at most once).
    int FileReads() const { return fileReads_; }
    // Sizes opened so far, and open now.
    int Opens() const { return opens_; }
    size_t OpenNow() const { return fonts_.size(); }
    // Start-up has read every font the game uses: a file read from now on is logged as one that
    // should have been read ahead.
    void EndWarmUp() { warm_ = true; }

private:
    TTF_Font* Open(const std::string& name, const std::string& path, int pixelSize, int outline);
    // The file's bytes, read on first need; empty when it cannot be read.
    const std::vector<uint8_t>& Bytes(const std::string& name, const std::string& path);

    std::vector<std::string> dirs_;
    bool initialised_ = false;
    bool ready_ = false;
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t used = 0;  // uses_ when last asked for
    };
    std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
    uint64_t uses_ = 0;
    int opens_ = 0;
    std::map<std::string, std::string> files_;  // each requested name's file, empty when it has none
    std::map<std::string, std::vector<uint8_t>> bytes_;  // by path; outlive every font opened from them
    int fileReads_ = 0;
    bool warm_ = false;
};

}  // namespace sdl
