#include "platform/sdl/TtfLibrary.h"

#if !defined(__EMSCRIPTEN__)

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/os/RuntimeLibrary.h"

namespace {

// The library's own functions, found once.
struct Functions {
    int (*init)() = nullptr;
    void (*quit)() = nullptr;
    TTF_Font* (*openFontRW)(SDL_RWops*, int, int) = nullptr;
    void (*closeFont)(TTF_Font*) = nullptr;
    void (*setFontHinting)(TTF_Font*, int) = nullptr;
    void (*setFontOutline)(TTF_Font*, int) = nullptr;
    int (*glyphIsProvided32)(TTF_Font*, Uint32) = nullptr;
    int (*sizeUTF8)(TTF_Font*, const char*, int*, int*) = nullptr;
    int (*fontHeight)(const TTF_Font*) = nullptr;
    int (*fontLineSkip)(const TTF_Font*) = nullptr;
    int (*fontAscent)(const TTF_Font*) = nullptr;
    SDL_Surface* (*renderUTF8Blended)(TTF_Font*, const char*, SDL_Color) = nullptr;
};

Functions functions;

os::RuntimeLibrary& Ttf() {
    // The library of Debian's libsdl2-ttf-2.0-0 package.
    static auto* library = new os::RuntimeLibrary("SDL2_ttf", {"libSDL2_ttf-2.0.so.0"},
                                                  {{"TTF_Init", functions.init},
                                                   {"TTF_Quit", functions.quit},
                                                   {"TTF_OpenFontRW", functions.openFontRW},
                                                   {"TTF_CloseFont", functions.closeFont},
                                                   {"TTF_SetFontHinting", functions.setFontHinting},
                                                   {"TTF_SetFontOutline", functions.setFontOutline},
                                                   {"TTF_GlyphIsProvided32", functions.glyphIsProvided32},
                                                   {"TTF_SizeUTF8", functions.sizeUTF8},
                                                   {"TTF_FontHeight", functions.fontHeight},
                                                   {"TTF_FontLineSkip", functions.fontLineSkip},
                                                   {"TTF_FontAscent", functions.fontAscent},
                                                   {"TTF_RenderUTF8_Blended", functions.renderUTF8Blended}});
    return *library;
}

// The functions once the library is open; null, with the SDL error saying why, when it cannot be.
const Functions* Library() {
    if (Ttf().Open()) {
        return &functions;
    }
    std::string why;
    Ttf().Open(&why);
    SDL_SetError("%s", why.c_str());
    return nullptr;
}

}  // namespace

namespace TtfLibrary {

void LoadAhead() { Ttf().OpenAhead(); }

bool Load(std::string* why) { return Ttf().Open(why); }

bool IsLoaded() { return Ttf().IsOpen(); }

bool UseFile(const std::string& file) { return Ttf().UseFiles({file}); }

}  // namespace TtfLibrary

// What the game calls, with SDL2_ttf's own declarations (SDL_ttf.h). Without the library nothing
// has been initialised and no font exists, so only TTF_Init and TTF_OpenFontRW have a failure to
// report; the others are never given a font to work on.
extern "C" {

int TTF_Init(void) {
    const Functions* f = Library();
    return f ? f->init() : -1;
}

void TTF_Quit(void) {
    if (const Functions* f = Library()) {
        f->quit();
    }
}

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
    if (const Functions* f = Library()) {
        return f->openFontRW(src, freesrc, ptsize);
    }
    if (src != nullptr && freesrc) {
        SDL_RWclose(src);  // as SDL2_ttf does when it cannot open the font
    }
    return nullptr;
}

void TTF_CloseFont(TTF_Font* font) {
    if (const Functions* f = Library(); f && font) {
        f->closeFont(font);
    }
}

void TTF_SetFontHinting(TTF_Font* font, int hinting) {
    if (const Functions* f = Library()) {
        f->setFontHinting(font, hinting);
    }
}

void TTF_SetFontOutline(TTF_Font* font, int outline) {
    if (const Functions* f = Library()) {
        f->setFontOutline(font, outline);
    }
}

int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    const Functions* f = Library();
    return f ? f->glyphIsProvided32(font, ch) : 0;
}

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    const Functions* f = Library();
    return f ? f->sizeUTF8(font, text, w, h) : -1;
}

int TTF_FontHeight(const TTF_Font* font) {
    const Functions* f = Library();
    return f ? f->fontHeight(font) : 0;
}

int TTF_FontLineSkip(const TTF_Font* font) {
    const Functions* f = Library();
    return f ? f->fontLineSkip(font) : 0;
}

int TTF_FontAscent(const TTF_Font* font) {
    const Functions* f = Library();
    return f ? f->fontAscent(font) : 0;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    const Functions* f = Library();
    return f ? f->renderUTF8Blended(font, text, fg) : nullptr;
}

}  // extern "C"

#else

// The browser build links SDL2_ttf itself.
namespace TtfLibrary {

void LoadAhead() {}

bool Load(std::string*) { return true; }

bool IsLoaded() { return true; }

bool UseFile(const std::string&) { return false; }

}  // namespace TtfLibrary

#endif
