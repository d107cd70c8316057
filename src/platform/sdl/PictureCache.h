#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/SpriteLibrary.h"

namespace sdl {

// Rasterised pictures by key (a sprite at a size, a text's picture), kept either as textures of
// one SDL renderer or, with no renderer, as premultiplied surfaces for the pixel canvas. Dropped
// when they have gone unused for a while and the cache holds more pixels than its budget.
class PictureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // with a renderer
        SurfacePtr pixels;               // without one (premultiplied)
        int width = 0;
        int height = 0;
        float x = 0.0f;  // placement kept with the picture (texts)
        float y = 0.0f;
        bool flag = false;
        uint64_t lastUsed = 0;
        uint64_t id = 0;  // unique to this picture among all kept since the cache was made
        bool Empty() const { return !texture && !pixels; }
    };

    // `renderer` null: keep surfaces.
    explicit PictureCache(SDL_Renderer* renderer, int64_t pixelBudget = 24LL * 1024 * 1024);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The entry for `key`, marked as used this frame; null when absent.
    Entry* Find(const std::string& key);
    // Keeps a premultiplied picture (null: nothing to draw, remembered as such).
    Entry& Put(const std::string& key, SurfacePtr picture);

    // Marks an entry found earlier as used this frame.
    void Touch(Entry& entry) { entry.lastUsed = frame_; }
    // Changes whenever entries are dropped: entries found before stay valid while it stays the same.
    uint64_t Generation() const { return generation_; }

    void BeginFrame() { ++frame_; }
    // Drops the least recently used pictures not used this frame while over budget.
    void Trim();
    void Clear();
    // Drops the pictures whose keys begin with `prefix`.
    void Forget(const std::string& prefix);
    size_t Size() const { return entries_.size(); }

private:
    void Release(Entry& entry);

    SDL_Renderer* renderer_;
    int64_t budget_;
    int64_t pixels_ = 0;
    uint64_t frame_ = 1;
    uint64_t nextId_ = 1;
    uint64_t generation_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sdl
