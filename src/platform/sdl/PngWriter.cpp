#include "platform/sdl/PngWriter.h"

#include <cairo.h>

#include <cstdint>

namespace sdl {

std::string WritePng(const SDL_Surface& surface, const std::string& path) {
    if (surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.w <= 0 || surface.h <= 0) {
        return "the picture is not 32-bit ARGB";
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface.w, surface.h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return "out of memory";
    }
    cairo_surface_flush(image);
    unsigned char* out = cairo_image_surface_get_data(image);
    const int outPitch = cairo_image_surface_get_stride(image);
    // Cairo wants premultiplied alpha.
    for (int y = 0; y < surface.h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
        auto* dst = reinterpret_cast<uint32_t*>(out + y * outPitch);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = a == 255 ? p : (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(image);
    const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : std::string(cairo_status_to_string(status));
}

SDL_Surface* ReadPixels(SDL_Renderer* renderer, const SDL_Rect& area) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

SDL_Surface* CopyArea(const SDL_Surface* source, const SDL_Rect& area) {
    SDL_Rect clipped;
    const SDL_Rect bounds{0, 0, source ? source->w : 0, source ? source->h : 0};
    if (!source || source->format->BytesPerPixel != 4 || !SDL_IntersectRect(&area, &bounds, &clipped)) {
        SDL_SetError("nothing to copy");
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, clipped.w, clipped.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        return nullptr;
    }
    for (int y = 0; y < clipped.h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                            (clipped.y + y) * source->pitch) + clipped.x;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < clipped.w; ++x) {
            dst[x] = src[x] | 0xFF000000u;
        }
    }
    return out;
}

}  // namespace sdl
