#pragma once

#include <string>

// SDL2_ttf is not linked into the desktop game: the SDL2_ttf functions the game calls are defined
// in TtfLibrary.cpp and forward to the library, opened with dlopen. The dynamic loader then does
// not map it and what it brings (FreeType, HarfBuzz, GLib, graphite2, PCRE2, Brotli) before
// `main`; the game starts opening it on a thread of its own as its start-up begins, and the first
// call waits for that thread if it is not done yet. Without the library every call fails the way
// SDL2_ttf reports a failure (TTF_Init returns -1 with the SDL error saying why, no font opens),
// and the callers' error paths take over. The browser build links SDL2_ttf as it is.
namespace TtfLibrary {

// Starts opening the library on a thread of its own, unless that has been started already.
void LoadAhead();

// Opens the library now if it is not open yet (waiting for LoadAhead's thread if it is opening
// it); false (and why) when it cannot be opened.
bool Load(std::string* why = nullptr);

// Whether the library has been opened in this process (for tests: nothing opens it unasked).
bool IsLoaded();

// Opens `file` instead of the system's SDL2_ttf, when nothing has opened or tried it yet (for
// tests: a library that is not there); false when it is too late.
bool UseFile(const std::string& file);

}  // namespace TtfLibrary
