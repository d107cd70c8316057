/*
 * Keeps SDL textures under string keys and counts the pixels they hold. Find and Put stamp an
 * entry with the current frame, and Trim goes by that stamp to drop the longest unused ones once
 * the pixel budget or the entry limit is passed. pixels_ has to change with every texture made or
 * destroyed, or Trim misjudges the budget.
 */
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"

namespace sdl {

// Entries without a texture add no pixels, so the budget alone would not limit them.
constexpr size_t kMaxEntries = 4096;

TextureCache::TextureCache(SDL_Renderer* renderer, int64_t pixelBudget) : renderer_(renderer), budget_(pixelBudget) {}

// Destroys textures of the renderer, so the renderer must still exist at this point.
TextureCache::~TextureCache() { Clear(); }

TextureCache::Entry* TextureCache::Find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    found->second.lastUsed = frame_;
    return &found->second;
}

TextureCache::Entry& TextureCache::Put(const std::string& key, SDL_Surface* surface) {
    Entry& entry = entries_[key];
    if (entry.texture) {
        pixels_ -= static_cast<int64_t>(entry.width) * entry.height;
        SDL_DestroyTexture(entry.texture);
    }
    entry = {};
    entry.lastUsed = frame_;
    // The entry stays without a texture, so Find still returns it and the caller can tell it from
    // an unknown key.
    if (!surface) {
        return entry;
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!entry.texture) {
        engine::Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return entry;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
    pixels_ += static_cast<int64_t>(entry.width) * entry.height;
    return entry;
}

void TextureCache::Trim() {
    if (pixels_ <= budget_ && entries_.size() <= kMaxEntries) {
        return;
    }
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (const auto& [key, entry] : entries_) {
        // What this frame has used stays, even if that leaves the cache over budget.
        if (entry.lastUsed < frame_) {
            byAge.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        // Goes down to three quarters, 3072 entries for the limit of 4096, so that the next few
        // additions do not set off another sort.
        if (pixels_ <= budget_ * 3 / 4 && entries_.size() <= kMaxEntries * 3 / 4) {
            break;
        }
        Entry& entry = entries_[key];
        if (entry.texture) {
            pixels_ -= static_cast<int64_t>(entry.width) * entry.height;
            SDL_DestroyTexture(entry.texture);
        }
        entries_.erase(key);
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    entries_.clear();
    pixels_ = 0;
}

}  // namespace sdl
