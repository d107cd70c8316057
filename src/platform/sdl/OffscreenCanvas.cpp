#include "platform/sdl/OffscreenCanvas.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/sdl/PngWriter.h"

namespace sdl {

const SDL_Surface* OffscreenCanvas::Draw(int width, std::string& error) {
    width = width > 0 ? width : kDefaultWidth;
    const int height = static_cast<int>(std::lround(width * engine::Screen::kReferenceHeight / engine::Screen::kReferenceWidth));
    if (!surface_ || surface_->w != width || surface_->h != height) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface_) {
            error = SDL_GetError();
            return nullptr;
        }
    }
    tree_.Draw(Letterbox::Fit(width, height), surface_.get());
    return surface_.get();
}

std::string OffscreenCanvas::SavePng(const std::string& file, int width, int& outWidth, int& outHeight) {
    std::string error;
    const SDL_Surface* frame = Draw(width, error);
    if (!frame) {
        return error;
    }
    outWidth = frame->w;
    outHeight = frame->h;
    return WritePng(*frame, file);
}

}  // namespace sdl
