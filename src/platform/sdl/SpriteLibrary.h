#pragma once
#include <SDL.h>

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/NineSlice.h"

namespace sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The sprites of assets/sprites, by name. They are drawn as SVG but rasterised at build time: the
// index sprites/art.txt ("name width height WxH WxH ...") gives each sprite's own size in
// reference units and the pixel sizes it has as PNG ("name@WxH.png"). A picture asked for at one
// of those sizes is decoded as it is; any other size is resampled from the nearest larger one
// (area-averaged when shrinking). Nine-slice borders come from sprites.json
// ({"name":{"border":[left,top,right,bottom]}}); no file means no borders. A missing sprite is
// reported once, naming the file, and then simply not drawn.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string spritesDir);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const std::string& Dir() const { return dir_; }
    // The file of the sprite's picture at `width` x `height` pixels.
    std::string PathOf(const std::string& name, int width, int height) const;
    bool Has(const std::string& name);
    // Size in reference units; zero for a missing sprite.
    engine::Vector2 NativeSize(const std::string& name);
    SliceBorders Borders(const std::string& name) const;
    // The whole sprite at `width` x `height` pixels, ARGB8888 with premultiplied alpha; null if
    // missing.
    SurfacePtr Rasterize(const std::string& name, int width, int height);

    // Decodes ahead of need the pictures every sprite is likely drawn from at `pixelsPerUnit`
    // (the one for its size at that scale, and every smaller one it has, for the sizes it is shown
    // at and those a pop animation passes through), so that Rasterize finds them ready; within
    // `pixelBudget` pixels, small pictures first. Queued here, done `Warm` pictures at a time.
    void QueueWarm(float pixelsPerUnit, int64_t pixelBudget = 8LL * 1024 * 1024);
    // Sprites whose names begin with one of `prefixes` are choices of which a screen shows one
    // (the backgrounds of the looks): QueueWarm leaves them out, and only those named with
    // WarmAlso are decoded ahead.
    void SetWarmOnRequest(std::vector<std::string> prefixes) { onRequest_ = std::move(prefixes); }
    // Decodes `name` ahead too, next in the queue when one is running, else with the next QueueWarm.
    void WarmAlso(const std::string& name);
    // Decodes up to `count` queued pictures; false once the queue is empty.
    bool Warm(int count);
    bool Warming() const { return !warmQueue_.empty(); }
    // The size in pixels of the next picture Warm decodes; 0 when none is queued.
    int64_t NextWarmPixels() const;
    // Lets go of the warmed pictures of the sprites whose names begin with `prefix`, for when the
    // only scene that shows them has gone (what was drawn stays with the renderer): their pixels
    // in total. WarmAgain queues them again, next, for when that scene is back.
    int64_t ReleaseWarmed(const std::string& prefix);
    void WarmAgain(const std::string& prefix);
    // The pixels of the warmed pictures not taken yet.
    int64_t WarmedPixels() const;
    // Starts decoding the picture `name` has at exactly `width` x `height` on a thread of its own,
    // for a picture the first frame is sure to show whole while the rest of the start-up goes on;
    // Rasterize takes it from there (waiting for the rest, if any). Nothing when there is no such
    // picture.
    void DecodeAhead(const std::string& name, int width, int height);
    // Drops what was decoded ahead and not taken (once it is done).
    void ForgetAhead() { ahead_.clear(); }
    // How many PNG files have been decoded so far.
    int Loads() const { return loads_; }

    // Every sprite of the index, by name.
    std::vector<std::string> Available() const;

private:
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Entry {
        engine::Vector2 size;
        std::vector<Size> pictures;  // smallest first
    };
    struct Ready {
        std::string name;
        Size size;
        SurfacePtr pixels;
    };
    Entry* Find(const std::string& name);
    bool OnRequestOnly(const std::string& name) const;
    // The picture `entry` is drawn from at `pixelsPerUnit`.
    static const Size& MainPicture(const Entry& entry, float pixelsPerUnit);
    void LoadIndex();
    void LoadBorders();
    SurfacePtr Decode(const std::string& name, Size size);
    // A warmed picture for an exact size: copied when small, taken out of the pool when large.
    SurfacePtr TakeReady(const std::string& name, Size size);
    const SDL_Surface* PeekReady(const std::string& name, Size size) const;

    std::string dir_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, SliceBorders> borders_;
    std::vector<Ready> ready_;
    struct Decoded {
        SurfacePtr pixels;
        std::string error;
    };
    std::vector<std::pair<std::string, std::future<Decoded>>> ahead_;  // by PathOf
    std::vector<std::pair<std::string, Size>> warmQueue_;
    std::vector<std::string> onRequest_;
    std::vector<std::string> requested_;
    std::unordered_set<std::string> drawn_;  // by PathOf: pictures Rasterize gave out at their own size
    std::vector<std::pair<std::string, Size>> released_;  // by ReleaseWarmed
    float warmScale_ = 0.0f;  // of the last QueueWarm
    int loads_ = 0;
};

// A premultiplied ARGB8888 picture resized to `width` x `height`: averaged over each output
// pixel's area when shrinking, bilinear when growing.
SurfacePtr Resample(const SDL_Surface& source, int width, int height);

// Reads a PNG file as ARGB8888 with premultiplied alpha; null with the reason in `error`.
SurfacePtr ReadPng(const std::string& path, std::string& error);

}  // namespace sdl
