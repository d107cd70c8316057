#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/sdl/SpriteLibrary.h"

namespace sdl {

// Pictures drawn turned or scaled, resampled once into the target's pixel grid and kept, so that
// an animation coming back to a pose it has shown copies its pixels instead of sampling them
// again (a swinging marker, a pulsing button). The transform is rounded first, to a quarter of a
// pixel at the picture's far corner and a quarter of a pixel of offset, so that poses a frame
// apart meet the same picture; every draw goes through the rounded transform, whether its picture
// is kept or new, so what a frame shows does not depend on the frames before it. Kept pictures
// are dropped least recently used first when they hold more pixels than the budget.
class TransformedPictures {
public:
    struct Placed {
        const SDL_Surface* pixels = nullptr;  // premultiplied, laid over the target as it is
        int x = 0;                            // the target pixel of its top-left corner
        int y = 0;
    };

    explicit TransformedPictures(int64_t pixelBudget = 1 << 20, int64_t largest = 1 << 15);

    // `source` of the picture with id `pictureId` over `local`, placed by `toPixels`, resampled
    // through the rounded transform. Nothing when the result would be larger than `largest`
    // pixels (drawn directly instead) or empty.
    std::optional<Placed> Get(uint64_t pictureId, const SDL_Surface& picture, const SDL_Rect& source,
                              const engine::Affine2D& toPixels, engine::Rect local);

    // How many pixels the kept pictures may hold.
    void SetBudget(int64_t pixels) { budget_ = pixels; }
    // Marks the start of a frame: pictures used in it are not dropped while it lasts.
    void BeginFrame() { ++frame_; }
    void Clear();
    size_t Size() const { return entries_.size(); }
    // How many pictures have been resampled since the cache was made.
    int64_t Resampled() const { return resampled_; }

private:
    struct Key {
        uint64_t picture;
        int32_t sx, sy, sw, sh;
        uint32_t lx, ly, lw, lh;  // the local rectangle's bits
        int32_t a, b, c, d;       // the rounded linear part
        int32_t fx, fy;           // the rounded offset within a pixel, in eighths
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SurfacePtr pixels;
        int x = 0;  // of the top-left corner, from the whole pixel of the transform's offset
        int y = 0;
        uint64_t lastUsed = 0;
    };
    void Trim();

    int64_t budget_;
    int64_t largest_;
    int64_t pixels_ = 0;
    int64_t resampled_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace sdl
