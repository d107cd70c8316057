#include "platform/sdl/PictureCache.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/PixelCanvas.h"

namespace sdl {

constexpr size_t kMaxEntries = 4096;

PictureCache::PictureCache(SDL_Renderer* renderer, int64_t pixelBudget) : renderer_(renderer), budget_(pixelBudget) {}

PictureCache::~PictureCache() { Clear(); }

PictureCache::Entry* PictureCache::Find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return nullptr;
    }
    found->second.lastUsed = frame_;
    return &found->second;
}

void PictureCache::Release(Entry& entry) {
    pixels_ -= static_cast<int64_t>(entry.width) * entry.height;
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
    }
    entry = {};
}

PictureCache::Entry& PictureCache::Put(const std::string& key, SurfacePtr picture) {
    Entry& entry = entries_[key];
    Release(entry);
    entry.lastUsed = frame_;
    entry.id = nextId_++;
    if (!picture) {
        return entry;
    }
    entry.width = picture->w;
    entry.height = picture->h;
    pixels_ += static_cast<int64_t>(entry.width) * entry.height;
    if (!renderer_) {
        entry.pixels = std::move(picture);
        return entry;
    }
    // SDL's renderers blend straight alpha.
    Unpremultiply(*picture);
    entry.texture = SDL_CreateTextureFromSurface(renderer_, picture.get());
    if (!entry.texture) {
        engine::Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return entry;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry;
}

void PictureCache::Trim() {
    if (pixels_ <= budget_ && entries_.size() <= kMaxEntries) {
        return;
    }
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (const auto& [key, entry] : entries_) {
        if (entry.lastUsed < frame_) {
            byAge.emplace_back(entry.lastUsed, key);
        }
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [age, key] : byAge) {
        if (pixels_ <= budget_ * 3 / 4 && entries_.size() <= kMaxEntries * 3 / 4) {
            break;
        }
        Release(entries_[key]);
        entries_.erase(key);
        ++generation_;
    }
}

void PictureCache::Forget(const std::string& prefix) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0) {
            Release(it->second);
            it = entries_.erase(it);
            ++generation_;
        } else {
            ++it;
        }
    }
}

void PictureCache::Clear() {
    for (auto& [key, entry] : entries_) {
        Release(entry);
    }
    entries_.clear();
    pixels_ = 0;
    ++generation_;
}

}  // namespace sdl
