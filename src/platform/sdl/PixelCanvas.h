#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace sdl {

// A colour modulation in 0-255 per channel; white and opaque changes nothing.
struct Tint {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    bool IsIdentity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Pixels are 32-bit ARGB (B, G, R, A in memory) with premultiplied alpha.
uint32_t BlendOver(uint32_t dst, uint32_t src);
uint32_t ApplyTint(uint32_t src, Tint tint);
void Premultiply(SDL_Surface& surface);
void Unpremultiply(SDL_Surface& surface);
// The pixels the local rectangle `r` touches once placed by `toPixels`: its corners' box, rounded out.
SDL_Rect PixelBounds(const engine::Affine2D& toPixels, const engine::Rect& r);

// Draws premultiplied pictures into a 32-bit surface on the CPU: the software path, for windows
// without a graphics card behind them and for offscreen frames. A picture shown at its own size
// is copied row by row (four pixels at a time where the processor allows); a scaled or rotated
// one is sampled bilinearly through the inverse of its transform.
class PixelCanvas {
public:
    void SetTarget(SDL_Surface* target) { target_ = target; }
    SDL_Surface* Target() const { return target_; }
    void SetClip(const std::optional<SDL_Rect>& clip) { clip_ = clip; }
    // Restricts every write to `limit` (a rectangle being redrawn) without changing what each
    // pixel inside it gets: a frame drawn in pieces equals the frame drawn whole.
    void SetLimit(const std::optional<SDL_Rect>& limit) { limit_ = limit; }

    // Sets the pixels of the rectangle (within the limit, whatever the clip) to those of `from`,
    // a surface of the target's size and format.
    void CopyFrom(const SDL_Surface& from, const SDL_Rect& rect);
    // Sets every pixel of the rectangle (within the clip) to `argb`.
    void Fill(const SDL_Rect& rect, uint32_t argb);
    // Lays one premultiplied colour over the local rectangle.
    void DrawSolid(const engine::Affine2D& localToPixels, engine::Rect local, uint32_t premultiplied);
    // The `source` part of `picture` over the local rectangle `local` (y up), placed on the
    // target by `localToPixels`.
    void Draw(const SDL_Surface& picture, const SDL_Rect& source, const engine::Affine2D& localToPixels, engine::Rect local,
              Tint tint);
    // The whole picture laid over the target with its top-left corner at pixel (x, y).
    void DrawAt(const SDL_Surface& picture, int x, int y, Tint tint);
    // Whether Draw shows the picture upright at its own size, a straight copy (else it samples).
    static bool IsStraightCopy(const SDL_Rect& source, const engine::Affine2D& localToPixels, engine::Rect local);

private:
    // Where writes may go: the target within the clip and the limit.
    SDL_Rect Bounds() const;
    // The target within the clip only: where a sampled picture's rows start.
    SDL_Rect ClipBounds() const;
    void Copy(const SDL_Surface& picture, const SDL_Rect& source, int x, int y, Tint tint);
    void Sample(const SDL_Surface& picture, const SDL_Rect& source, const engine::Affine2D& localToPixels, engine::Rect local,
                Tint tint);

    SDL_Surface* target_ = nullptr;
    std::optional<SDL_Rect> clip_;
    std::optional<SDL_Rect> limit_;
    struct SampleColumn {
        int x0, x1;  // source columns mixed, x0 negative when outside the picture
        uint32_t fx;
    };
    std::vector<SampleColumn> columns_;
    // A source row mixed across the columns, for the rows drawn between it and the next.
    struct MixedRow {
        int row = -1;
        std::vector<uint32_t> pixels;
    };
    MixedRow mixedRows_[2];
    void MixAcross(const uint32_t* sourceRow, std::vector<uint32_t>& out) const;
};

}  // namespace sdl
