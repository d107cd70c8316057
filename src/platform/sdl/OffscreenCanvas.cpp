#include "platform/sdl/OffscreenCanvas.h"

#include <cmath>

#include "platform/engine/RectTransform.h"
#include "platform/sdl/PngWriter.h"

namespace sdl {

OffscreenCanvas::~OffscreenCanvas() { Release(); }

void OffscreenCanvas::Release() {
    tree_.reset();  // its textures belong to the renderer
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

bool OffscreenCanvas::Resize(int width, std::string& error) {
    const int height = static_cast<int>(std::lround(width * engine::Screen::kReferenceHeight / engine::Screen::kReferenceWidth));
    if (surface_ && surface_->w == width && surface_->h == height) {
        return true;
    }
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        error = SDL_GetError();
        Release();
        return false;
    }
    tree_ = std::make_unique<TreeRenderer>(renderer_, sprites_, fonts_);
    return true;
}

const SDL_Surface* OffscreenCanvas::Draw(int width, std::string& error) {
    if (!Resize(width > 0 ? width : kDefaultWidth, error)) {
        return nullptr;
    }
    tree_->Draw(Letterbox::Fit(surface_->w, surface_->h));
    SDL_RenderPresent(renderer_);
    return surface_;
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
