#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TreeRenderer.h"

namespace sdl {

class FontLibrary;

// Draws the scenes into memory on the CPU: no window, no display needed. Headless runs take
// their screenshots here.
class OffscreenCanvas {
public:
    OffscreenCanvas(SpriteLibrary& sprites, FontLibrary& fonts) : tree_(sprites, fonts) { tree_.SetWarmAhead(false); }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Frames take the shape of a window of `width` x `height` pixels (the screen centred in it,
    // scenery on the bars) and that width by default; without it, the 9:16 screen's shape.
    void SetShape(int width, int height) {
        shapeWidth_ = width;
        shapeHeight_ = height;
    }
    // Draws the current frame `width` pixels wide (the height follows the shape; 0 takes the
    // default) and returns it; null with the reason in `error`.
    const SDL_Surface* Draw(int width, std::string& error);
    // Draws and saves a PNG; returns an error text, empty on success.
    std::string SavePng(const std::string& file, int width, int& outWidth, int& outHeight);

    static constexpr int kDefaultWidth = 540;

private:
    TreeRenderer tree_;
    SurfacePtr surface_;
    int shapeWidth_ = 0;
    int shapeHeight_ = 0;
};

}  // namespace sdl
