#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TransformedPictures.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdl {

class FontLibrary;
class SpriteLibrary;

// Draws the loaded scenes: parents before children, siblings in order, the active scene under
// the persistent objects, nothing outside the reference screen but the images of scenery marked
// to reach the window's edges (engine::WindowBleed): mirrored across the screen's edges or drawn
// out, or, for content that goes on (the map in its scroll view), drawn where it lies above and
// below the screen. Either through an SDL renderer (textures, for a graphics card) or, without
// one, straight into a surface on the CPU. Images and texts are rasterised at the pixel size
// they are shown at (rounded up to a power of two of their scale while they are scaled, so a pop
// animation reuses a handful of pictures) and cached.
// On the CPU the surface keeps the last frame: each frame lists what it shows, compares the list
// with the last one and redraws only the rectangles of what changed, appeared or went. What lies
// under the first thing that changes, when that stays the same from frame to frame (the map under
// a popup's fading dim, under a swinging marker), is kept composed and copied in. Turned and
// scaled pictures are resampled once per pose and kept (TransformedPictures).
class TreeRenderer {
public:
    // Draws through `renderer`.
    TreeRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts);
    // Draws into the surface given to each Draw.
    TreeRenderer(SpriteLibrary& sprites, FontLibrary& fonts);

    // Whether anything visible changed since the last Draw into this letterbox.
    bool NeedsDraw(const Letterbox& box) const;
    // Draws the frame (no present). Without a renderer, into `target` (32-bit ARGB), redrawing
    // only what changed since the last Draw into the same surface.
    void Draw(const Letterbox& box, SDL_Surface* target = nullptr);
    // Lays out and rasterises the texts the next Draw into this letterbox shows, and nothing else
    // (that Draw finds them ready): work for a frame that would otherwise wait for its pictures.
    void PaintTexts(const Letterbox& box);
    // The rectangles of the target the last Draw changed (none when nothing had changed; the
    // whole output with a renderer).
    const std::vector<SDL_Rect>& DirtyRects() const { return dirty_; }
    // Makes the next Draw redraw the whole target.
    void Invalidate() { drawnTarget_ = nullptr; }
    // Lets go of the pictures kept of the sprites whose names begin with `prefix` (for when the
    // only scene that shows them has gone); a later Draw that shows one makes it again.
    void ForgetPictures(const std::string& prefix);

    struct Stats {
        int quads = 0;
        int rasterised = 0;
        int64_t pixels = 0;  // pixels redrawn (the CPU path)
        size_t under = 0;    // things drawn from the kept composite instead (the CPU path)
        int64_t resampled = 0;  // turned or scaled pictures resampled rather than found kept
    };
    Stats LastStats() const { return stats_; }

    // Whether frames after the first decode, for a few milliseconds each, the sprite pictures
    // later scenes are likely to show at this window's scale (on by default).
    void SetWarmAhead(bool on) { warmAhead_ = on; }

    // The reference screen's background and the bars' colour.
    static constexpr uint32_t kBackground = 0xFF1E2140u;
    static constexpr uint32_t kBars = 0xFF0B0C18u;

private:
    struct Paint {
        engine::Affine2D toPixels;  // local units to target pixels
        float alpha = 1.0f;
        float rasterScale = 1.0f;   // pixels per local unit in the rasterised picture
        std::optional<SDL_Rect> clip;
        int bleed = 0;  // 0, or 1 + how it also fills the bars (engine::WindowBleed::Fill)
        // On a window with room above and below the screen, for content that goes on there: the
        // clip it is drawn in instead, reaching the window's top and bottom.
        std::optional<SDL_Rect> continued;
    };

    // One picture or colour the frame shows, in drawing order.
    struct Item {
        const void* id = nullptr;             // the component that shows it
        int copy = 0;                         // 0, or which mirrored copy on the bars
        const SDL_Surface* pixels = nullptr;  // null: a solid colour
        uint64_t picture = 0;                 // the picture's id in the cache
        SDL_Rect source{};
        engine::Affine2D toPixels;
        engine::Rect local;
        Tint tint;
        uint32_t solid = 0;
        std::optional<SDL_Rect> clip;
        SDL_Rect bounds{};  // the target pixels it may touch
        bool SameLook(const Item& o) const;
    };
    // What a graphic's picture was last found as, so that unchanged graphics skip the key.
    struct Memo {
        uint64_t revision = 0;
        int width = 0;
        int height = 0;
        int64_t scale = 0;
        uint64_t generation = 0;
        uint64_t entryId = 0;
        PictureCache::Entry* entry = nullptr;
        uint64_t frame = 0;
    };

    void Clear(const SDL_Rect& screen);
    void DiffItems();
    void KeepUnder(size_t count, const SDL_Rect& screen, SDL_Surface* target);
    void RefreshUnder(const SDL_Rect& screen, SDL_Surface* target);
    void PaintItem(const Item& item);
    void AddItem(Item item, engine::Rect local, const Paint& paint);
    // Calls `draw(copy, paint, local, source)` for what is drawn on the screen and, for scenery
    // reaching the window's edges, for each copy of it that fills the bars.
    template <typename F>
    void ForEachCopy(const Paint& paint, engine::Rect local, const SDL_Rect& source, F&& draw) const;
    PictureCache::Entry* Remembered(const void* id, uint64_t revision, int width, int height, int64_t scale);
    void Remember(const void* id, uint64_t revision, int width, int height, int64_t scale, PictureCache::Entry* entry);
    // Visits every root for the letterbox box_, clipped to `screen` (its pixels in the window).
    void VisitRoots(const SDL_Rect& screen);
    // `reach` is `clip` with the screen's top and bottom moved to the window's; `continued` says
    // whether a parent goes on above and below the screen (engine::WindowBleed::Fill::kContinued).
    void Visit(engine::GameObject& object, const engine::Affine2D& parentWorld, float alpha, std::optional<SDL_Rect> clip,
               std::optional<SDL_Rect> reach, bool continued);
    void DrawImage(const engine::Image& image, const Paint& paint);
    void DrawSliced(const engine::Image& image, const Paint& paint, engine::Rect rect);
    void DrawText(const engine::Text& text, const Paint& paint);
    SurfacePtr ComposeSliced(const std::string& sprite, int width, int height, float rasterScale);
    PictureCache::Entry* SpritePicture(const std::string& sprite, int width, int height);
    void Solid(engine::Rect local, const Paint& paint, engine::Color color);
    // Copies part of a picture onto a rectangle of local space.
    void Quad(const PictureCache::Entry& picture, const SDL_Rect* source, engine::Rect local, const Paint& paint, engine::Color tint);
    void RenderQuad(SDL_Texture* texture, const SDL_Rect* source, engine::Rect local, const Paint& paint, engine::Color tint,
                    float alpha);
    void ApplyClip(const std::optional<SDL_Rect>& clip);

    SDL_Renderer* renderer_ = nullptr;
    SpriteLibrary& sprites_;
    FontLibrary& fonts_;
    TextPainter painter_;
    PictureCache pictures_;
    PixelCanvas canvas_;
    TransformedPictures transformed_;
    SurfacePtr under_;        // the composite of the first underCount_ things of the frame
    size_t underCount_ = 0;
    size_t unchanged_ = 0;  // how many of the frame's first things are the last frame's, unchanged
    size_t matched_ = 0;    // how many of them are the last frame's things in place, changed or not
    size_t lastDepth_ = 0;
    Letterbox box_;
    uint64_t drawnChange_ = UINT64_MAX;
    Letterbox drawnBox_;
    std::unordered_set<const engine::GameObject*> viewports_;
    const void* currentId_ = nullptr;
    std::vector<Item> items_;
    std::vector<Item> drawnItems_;
    std::vector<SDL_Rect> dirty_;
    SDL_Surface* drawnTarget_ = nullptr;
    int drawnTargetW_ = 0;
    int drawnTargetH_ = 0;
    std::unordered_map<const void*, Memo> memos_;
    uint64_t frames_ = 0;
    std::optional<SDL_Rect> currentClip_;
    SDL_Texture* white_ = nullptr;
    Stats stats_;
    bool warmAhead_ = true;
    bool textsOnly_ = false;  // a Visit that only paints texts (PaintTexts)
    float warmedScale_ = 0.0f;
    double warmTicksPerPixel_ = 0.0;  // what decoding ahead has cost, per pixel
};

}  // namespace sdl
