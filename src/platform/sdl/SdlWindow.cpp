#include "platform/sdl/SdlWindow.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlEvents.h"

namespace sdl {

SdlWindow::~SdlWindow() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

bool SdlWindow::StartVideo(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        engine::Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    engine::Log::Info(std::string("Renderer: ") + info.name + (vsync_ ? ", vsync" : ", no vsync") + ", video driver " +
                      SDL_GetCurrentVideoDriver());
    SetTextInput(false);
    return true;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

Letterbox SdlWindow::CurrentLetterbox() const {
    int w = 0;
    int h = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    return Letterbox::Fit(w, h);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

bool SdlWindow::PumpEvents(int timeoutMs) {
    SDL_Event event;
    const bool any = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) : SDL_PollEvent(&event);
    if (!any) {
        return false;
    }
    const Letterbox box = CurrentLetterbox();
    int w = 0;
    int h = 0;
    WindowSize(w, h);
    do {
        ForwardEvent(event, box, w, h);
    } while (SDL_PollEvent(&event));
    return true;
}

void SdlWindow::SetTextInput(bool on) {
    if (on == textInput_) {
        return;
    }
    textInput_ = on;
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace sdl
