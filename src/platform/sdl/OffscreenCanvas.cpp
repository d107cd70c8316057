#include "platform/sdl/OffscreenCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/sdl/PngWriter.h"

namespace sdl {

const SDL_Surface* OffscreenCanvas::Draw(int width, std::string& error) {
    const bool shaped = shapeWidth_ > 0 && shapeHeight_ > 0;
    width = width > 0 ? width : shaped ? shapeWidth_ : kDefaultWidth;
    const float aspect = shaped ? static_cast<float>(shapeHeight_) / static_cast<float>(shapeWidth_)
                                : engine::Screen::kReferenceHeight / engine::Screen::kReferenceWidth;
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * aspect)));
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
