#pragma once
#include <SDL.h>

#include <string>

#include "platform/sdl/Letterbox.h"

namespace sdl {

// The game's portrait window and its renderer: resizable, high-DPI (drawing at the drawable
// size), vsync where the display gives it, software rendering where nothing else works (for
// example under SDL_VIDEODRIVER=offscreen).
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video; false when there is no display (the error is in `error`).
    static bool StartVideo(std::string& error);
    bool Open(const std::string& title, int width, int height, std::string& error);

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool Vsync() const { return vsync_; }
    bool Software() const { return software_; }
    int RefreshRate() const;
    Letterbox CurrentLetterbox() const;
    void WindowSize(int& width, int& height) const;

    // Takes every waiting event (waiting up to `timeoutMs` for the first) into the engine; true
    // when at least one arrived.
    bool PumpEvents(int timeoutMs);
    // Typed text only arrives while an input field is focused (phones show their keyboard then).
    void SetTextInput(bool on);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    bool textInput_ = true;
};

}  // namespace sdl
