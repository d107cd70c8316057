#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TreeRenderer.h"

namespace sdl {

class FontLibrary;

// Draws the scenes into memory with SDL's software renderer: no window, no display needed.
// Headless runs take their screenshots here.
class OffscreenCanvas {
public:
    OffscreenCanvas(SpriteLibrary& sprites, FontLibrary& fonts) : sprites_(sprites), fonts_(fonts) {}
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Draws the current frame `width` pixels wide (the height follows the 9:16 screen) and
    // returns it; null with the reason in `error`.
    const SDL_Surface* Draw(int width, std::string& error);
    // Draws and saves a PNG; returns an error text, empty on success.
    std::string SavePng(const std::string& file, int width, int& outWidth, int& outHeight);

    static constexpr int kDefaultWidth = 540;

private:
    bool Resize(int width, std::string& error);
    void Release();

    SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TreeRenderer> tree_;
};

}  // namespace sdl
