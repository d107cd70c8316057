#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace sdl {

// Textures of one renderer by key (a sprite at a size, a text's picture), dropped when they have
// gone unused for a while and the cache holds more pixels than its budget.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: remembered failure, tried again only after eviction
        int width = 0;
        int height = 0;
        float x = 0.0f;  // placement data kept with the picture (texts)
        float y = 0.0f;
        bool flag = false;
        uint64_t lastUsed = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer, int64_t pixelBudget = 24LL * 1024 * 1024);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for `key`, marked as used this frame; null when absent.
    Entry* Find(const std::string& key);
    // Makes a texture from the surface (which may be null: nothing to draw) and keeps it.
    Entry& Put(const std::string& key, SDL_Surface* surface);

    void BeginFrame() { ++frame_; }
    // Drops the least recently used textures not used in the current frame while over budget.
    void Trim();
    void Clear();
    size_t Size() const { return entries_.size(); }
    int64_t Pixels() const { return pixels_; }

private:
    SDL_Renderer* renderer_;
    int64_t budget_;
    int64_t pixels_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sdl
