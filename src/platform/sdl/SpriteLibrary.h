#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/NineSlice.h"

typedef struct _RsvgHandle RsvgHandle;

namespace sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The SVG sprites of assets/sprites, by name (the file name without ".svg"). A sprite's own size
// in its file is its size in reference units. Nine-slice borders come from sprites.json
// ({"name":{"border":[left,top,right,bottom]}}); no file means no borders. A missing sprite is
// reported once, naming the file, and then simply not drawn.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string spritesDir);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string PathOf(const std::string& name) const;
    bool Has(const std::string& name);
    // Size in reference units; zero for a missing sprite.
    engine::Vector2 NativeSize(const std::string& name);
    SliceBorders Borders(const std::string& name) const;
    // The whole sprite at `width` x `height` pixels, ARGB8888 with premultiplied alpha; null if
    // missing.
    SurfacePtr Rasterize(const std::string& name, int width, int height);

    // Every sprite file in the folder, by name.
    std::vector<std::string> Available() const;

private:
    struct Entry {
        RsvgHandle* handle = nullptr;
        engine::Vector2 size;
    };
    Entry* Load(const std::string& name);
    void LoadBorders();

    std::string dir_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, SliceBorders> borders_;
};

}  // namespace sdl
