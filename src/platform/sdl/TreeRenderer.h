#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/engine/Math.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdl {

class FontLibrary;
class SpriteLibrary;

// Draws the loaded scenes into one SDL renderer: parents before children, siblings in order, the
// active scene under the persistent objects. Images and texts are rasterised at the pixel size
// they are shown at (rounded up to a power of two of their scale while they are scaled, so a pop
// animation reuses a handful of pictures) and kept as textures.
class TreeRenderer {
public:
    TreeRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts);

    // Whether anything visible changed since the last Draw into this letterbox.
    bool NeedsDraw(const Letterbox& box) const;
    // Clears and draws the whole frame (no present).
    void Draw(const Letterbox& box);

    struct Stats {
        int quads = 0;
        int rasterised = 0;
    };
    Stats LastStats() const { return stats_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // The reference screen's background and the bars' colour.
    static constexpr SDL_Color kBackground{0x1E, 0x21, 0x40, 0xFF};
    static constexpr SDL_Color kBars{0x0B, 0x0C, 0x18, 0xFF};

private:
    struct Paint {
        engine::Affine2D toPixels;  // local units to window pixels
        float alpha = 1.0f;
        float rasterScale = 1.0f;   // pixels per local unit in the rasterised picture
        std::optional<SDL_Rect> clip;
    };

    void Visit(engine::GameObject& object, const engine::Affine2D& parentWorld, float alpha, std::optional<SDL_Rect> clip);
    void DrawImage(const engine::Image& image, const Paint& paint);
    void DrawText(const engine::Text& text, const Paint& paint);
    void DrawSliced(const engine::Image& image, const Paint& paint, engine::Rect rect);
    // Copies part of a texture onto a rectangle of local space.
    void Quad(SDL_Texture* texture, const SDL_Rect* source, engine::Rect local, const Paint& paint, engine::Color tint);
    TextureCache::Entry* SpriteTexture(const std::string& sprite, int width, int height);
    SDL_Texture* WhiteTexture();
    void ApplyClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* renderer_;
    SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    TextPainter painter_;
    TextureCache textures_;
    Letterbox box_;
    uint64_t drawnChange_ = UINT64_MAX;
    Letterbox drawnBox_;
    std::unordered_set<const engine::GameObject*> viewports_;
    std::optional<SDL_Rect> currentClip_;
    SDL_Texture* white_ = nullptr;
    Stats stats_;
};

}  // namespace sdl
