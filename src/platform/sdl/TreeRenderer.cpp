/*
 * Draws the object tree, either straight through an SDL renderer or into a surface of which only
 * the changed parts are repainted. Visit walks the tree and passes transform, alpha and clip down;
 * the drawing methods find or make a cached picture and end in Quad or Solid. With a renderer
 * these draw at once. Without one they append to items_, which Draw compares with the last frame's
 * list to get the dirty rectangles. box_, viewports_ and currentId_ carry context between the
 * methods, so box_ and viewports_ must be set up before VisitRoots runs.
 */
#include "platform/sdl/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/WindowBleed.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/NineSlice.h"
#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/SpriteLibrary.h"

namespace sdl {
namespace {

using engine::Affine2D;
using engine::Color;
using engine::Rect;
using engine::Vector2;

constexpr float kPi = 3.14159265358979323846f;
// The largest enlargement still drawn from the own-size picture: 1.2 uses scale 1, while 1.3 moves
// on to 2.
constexpr float kGrowFromOwnSize = 1.25f;
// Sliced pictures are kept as "9|sprite@WxH|scale".
constexpr const char* kSlicedKey = "9|";
constexpr Uint64 kWarmMicrosPerFrame = 3000;
// Serves both as the interval between sweeps and as the age limit, so an unused memo goes after
// 601 to 1200 frames.
constexpr uint64_t kMemoSweepFrames = 600;
constexpr size_t kMaxDirtyRects = 24;
constexpr int kMaxCopiesASide = 8;  // of the screen on a bar, mirrored by turns

// Widened before multiplying, so that sums and differences of areas in MergeRects are made in 64
// bits.
int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Joins overlapping rectangles (and ones whose union wastes little), then the cheapest pairs
// while there are too many; one rectangle for the whole target when they cover most of it.
void MergeRects(std::vector<SDL_Rect>& rects, int width, int height) {
    const SDL_Rect all{0, 0, width, height};
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects) {
        SDL_Rect clipped;
        // Rectangles wholly outside the target vanish here, and the others are cut to it, so the
        // areas compared below count visible pixels only.
        if (SDL_IntersectRect(&r, &all, &clipped)) {
            out.push_back(clipped);
        }
    }
    // The search starts over after each join, because the larger rectangle may now touch one that
    // was passed over before.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                const SDL_Rect u = Union(out[i], out[j]);
                // The slack of 256 pixels weighs a little overdraw against another pass over the
                // items. Two 100 by 100 squares side by side with a gap of 2 are joined (20200
                // against 20256); with a gap of 3 they stay apart (20300).
                if (SDL_HasIntersection(&out[i], &out[j]) || Area(u) <= Area(out[i]) + Area(out[j]) + 256) {
                    out[i] = u;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    while (out.size() > kMaxDirtyRects) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < out.size(); ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                // The pixels a join would add. It can be negative, since joins made in this loop
                // may leave rectangles that overlap.
                const int64_t cost = Area(Union(out[i], out[j])) - Area(out[i]) - Area(out[j]);
                if (cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        }
        out[bi] = Union(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    int64_t covered = 0;
    for (const SDL_Rect& r : out) {
        covered += Area(r);
    }
    // Beyond 70 percent coverage, one pass over the whole target replaces the separate ones. An
    // empty list stays empty, which means that nothing has to be redrawn.
    if (covered * 10 > Area(all) * 7) {
        out.assign(1, all);
    }
    rects = std::move(out);
}

// Reference coordinates have y running up and pixels have it running down, hence the negative
// scale. Reference y = 0 lands on the screen's bottom edge, and y = kReferenceHeight lands on
// offsetY, its top edge.
Affine2D ReferenceToPixels(const Letterbox& box) {
    return {box.scale, 0.0f, 0.0f, -box.scale, box.offsetX, box.offsetY + engine::Screen::kReferenceHeight * box.scale};
}

// Pictures of scaled objects are drawn at a power of two of their scale, so that an animation
// through many scales needs few of them; unscaled ones exactly, and ones a little larger (a pop
// animation's overshoot) from their own-size picture rather than from one made at twice it.
float ScaleBucket(float scale) {
    if (std::fabs(scale - 1.0f) < 0.005f || (scale > 1.0f && scale <= kGrowFromOwnSize)) {
        return 1.0f;
    }
    // Rounds up to the next power of two, so that pictures are shrunk rather than enlarged when
    // drawn: 0.3 becomes 0.5 and 1.3 becomes 2. The lower bound inside the logarithm keeps a scale
    // of zero finite, and the clamp makes 5 use 4.
    return std::clamp(std::exp2(std::ceil(std::log2(std::max(scale, 1e-4f)))), 1.0f / 16.0f, 4.0f);
}

// No value means no limit, so rectangles that do not meet must give an explicit empty one;
// returning nothing would lift the clip altogether.
std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
    if (!a) {
        return b;
    }
    SDL_Rect out;
    if (!SDL_IntersectRect(&*a, &b, &out)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return out;
}

bool Empty(const std::optional<SDL_Rect>& r) { return r && (r->w <= 0 || r->h <= 0); }

// Whether the window shows more than the screen above and below it (a window taller than 9:16).
bool RoomAboveAndBelow(const Letterbox& box) { return box.offsetX < 0.5f && box.offsetY >= 0.5f; }

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The image's rectangle narrowed to the sprite's shape.
Rect FitAspect(Rect r, Vector2 native) {
    if (native.x <= 0.0f || native.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    // The smaller ratio makes both sides fit. A square sprite of 50 in a rectangle of 200 by 100
    // gets scale 2, becoming 100 by 100 and moved 50 to the right to stay centred.
    const float scale = std::min(r.width / native.x, r.height / native.y);
    const Vector2 size{native.x * scale, native.y * scale};
    return {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
}

}  // namespace
TreeRenderer::TreeRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, FontLibrary& fonts)
    : renderer_(renderer), sprites_(sprites), fonts_(fonts), painter_(fonts), pictures_(renderer) {}

// For drawing into surfaces: the branches taken when renderer_ is null belong to this mode, and
// Draw then needs a target.
TreeRenderer::TreeRenderer(SpriteLibrary& sprites, FontLibrary& fonts)
    : sprites_(sprites), fonts_(fonts), painter_(fonts), pictures_(nullptr) {}

// Compares with the values Draw stores when it finishes. A Draw that returned early for want of a
// target has stored nothing, so the answer stays the same after it.
bool TreeRenderer::NeedsDraw(const Letterbox& box) const {
    return engine::RectTransform::ChangeCount() != drawnChange_ || box.pixelWidth != drawnBox_.pixelWidth ||
           box.pixelHeight != drawnBox_.pixelHeight;
}

void TreeRenderer::Clear(const SDL_Rect& screen) {
    if (!renderer_) {
        // The clip left by the last painted item would cut the background. The canvas's limit is
        // left alone, because the caller has set it to the rectangle being rebuilt.
        canvas_.SetClip(std::nullopt);
        // The bars, then the screen: each pixel written once.
        const int w = box_.pixelWidth;
        const int h = box_.pixelHeight;
        canvas_.Fill({0, 0, w, screen.y}, kBars);
        canvas_.Fill({0, screen.y + screen.h, w, h - screen.y - screen.h}, kBars);
        canvas_.Fill({0, screen.y, screen.x, screen.h}, kBars);
        canvas_.Fill({screen.x + screen.w, screen.y, w - screen.x - screen.w, screen.h}, kBars);
        canvas_.Fill(screen, kBackground);
        return;
    }
    // currentClip_ mirrors the renderer's clip and must be reset together with it, or ApplyClip
    // would take a stale clip for the current one and skip setting it.
    currentClip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (kBars >> 16) & 0xFF, (kBars >> 8) & 0xFF, kBars & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, (kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF, kBackground & 0xFF, 0xFF);
    SDL_RenderFillRect(renderer_, &screen);
}

void TreeRenderer::Draw(const Letterbox& box, SDL_Surface* target) {
    if (!renderer_ && !target) {
        return;
    }
    if (warmAhead_) {
        // The first frame goes out at once; the ones after it each decode a few pictures ahead.
        if (box.scale != warmedScale_) {
            // A new scale makes the pictures decoded for the old one the wrong size, so the queue
            // is built again. Decoding starts with the next frame, through the other branch.
            warmedScale_ = box.scale;
            sprites_.QueueWarm(box.scale);
        } else if (sprites_.Warming()) {
            // One picture at least, more while the next one is expected to fit in the frame's
            // share of time (from the time per pixel of the decodes so far).
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            // The budget in counter ticks: a counter running at 10 MHz gets 30000 ticks for the 3
            // milliseconds.
            const double budget = frequency * kWarmMicrosPerFrame / 1e6;
            const Uint64 start = SDL_GetPerformanceCounter();
            for (int decoded = 0; sprites_.Warming(); ++decoded) {
                const int64_t pixels = sprites_.NextWarmPixels();
                const Uint64 before = SDL_GetPerformanceCounter();
                // The first picture is decoded whatever it costs, so the queue gets shorter each
                // frame even when one picture alone exceeds the budget.
                if (decoded > 0 && static_cast<double>(before - start) + warmTicksPerPixel_ * pixels > budget) {
                    break;
                }
                sprites_.Warm(1);
                if (pixels > 0) {
                    const double ticks = static_cast<double>(SDL_GetPerformanceCounter() - before) / pixels;
                    // An estimate of 100 ticks followed by a measurement of 40 gives 75, then 56
                    // and 42 before settling at 40, while a slower measurement is taken over at
                    // once.
                    warmTicksPerPixel_ = std::max(warmTicksPerPixel_ * 0.75, ticks);  // slow to forget a slow one
                }
            }
        }
    }
    box_ = box;
    stats_ = {};
    ++frames_;
    pictures_.BeginFrame();
    const SDL_Rect screen = PixelBounds(ReferenceToPixels(box), engine::Screen::Bounds());
    items_.clear();
    viewports_.clear();
    // The renderer is drawn to during the visit, so its background must be there first. The
    // surface mode clears each dirty rectangle later, once the differences are known.
    if (renderer_) {
        Clear(screen);
    }
    VisitRoots(screen);
    if (renderer_) {
        // Leaves the renderer without a clip for whatever is drawn next, and keeps currentClip_ in
        // step with it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        currentClip_.reset();
        dirty_.assign(1, SDL_Rect{0, 0, box.pixelWidth, box.pixelHeight});
    } else {
        canvas_.SetTarget(target);
        // Repainting only parts relies on the target still holding the last frame's pixels.
        // Another surface, another size or a moved or rescaled screen breaks that, so everything
        // is then redrawn.
        const bool whole = target != drawnTarget_ || target->w != drawnTargetW_ || target->h != drawnTargetH_ ||
                           box.scale != drawnBox_.scale || box.offsetX != drawnBox_.offsetX || box.offsetY != drawnBox_.offsetY;
        if (whole) {
            dirty_.assign(1, SDL_Rect{0, 0, target->w, target->h});
        } else {
            DiffItems();
        }
        // Room for a swinging picture's poses at this size: larger windows, larger pictures.
        transformed_.SetBudget(std::max<int64_t>(1 << 20, static_cast<int64_t>(target->w) * target->h));
        transformed_.BeginFrame();
        const int64_t resampledBefore = transformed_.Resampled();
        // What lies under the first change, or under the first large thing that changes (a
        // popup's dim fading in), is kept composed while those things stay in place; what of it
        // changes is redrawn in the composite. It is composed (again, deeper) once the same
        // depth has been asked for two frames in a row.
        const size_t matched = whole ? 0 : matched_;
        // matched counts the leading items that are the same things as last frame, and unchanged
        // those before the first with a new look. If the items are A B C D after A B C X and only
        // B looks different, matched is 3 and unchanged is 1.
        const size_t unchanged = whole ? 0 : unchanged_;
        // under_ holds the background and the first underCount_ items. Once one of those is a
        // different thing, or the target's size differs, it cannot be patched item by item and is
        // dropped.
        if (under_ && (matched < underCount_ || under_->w != target->w || under_->h != target->h)) {
            under_.reset();
            underCount_ = 0;
        }
        // Runs before the dirty rectangles are painted, since they copy from the composite and
        // would otherwise bring back the old look.
        if (under_ && unchanged < underCount_) {
            RefreshUnder(screen, target);
        }
        // Suppose item 5 swings while a full-size dim at 30 fades: unchanged is 5, but the depth
        // becomes 30. Items 0 to 29 are then kept composed and item 5 is patched inside them,
        // instead of everything under the dim being repainted each frame.
        size_t depth = unchanged;
        const int64_t large = static_cast<int64_t>(target->w) * target->h * 7 / 10;
        for (size_t i = unchanged; i < items_.size(); ++i) {
            // The test against matched comes first, so drawnItems_ is indexed only where both
            // lists hold the same thing at that position.
            if (Area(items_[i].bounds) >= large && (i >= matched || !items_[i].SameLook(drawnItems_[i]))) {
                depth = i;
                break;
            }
        }
        // Composing costs a full repaint of the lower items, so it waits for a depth that repeats.
        // A composite is replaced only by a deeper one, and a frame with nothing dirty does not
        // start one.
        if ((!under_ || depth > underCount_) && !dirty_.empty() && depth > 0 && depth == lastDepth_) {
            KeepUnder(depth, screen, target);
        }
        lastDepth_ = depth;
        const size_t first = under_ ? underCount_ : 0;
        stats_.under = first;
        // Each rectangle is rebuilt from its background up, in drawing order. Items that look the
        // same are repainted too where they touch it, because their pixels there have been
        // overwritten.
        for (const SDL_Rect& rect : dirty_) {
            canvas_.SetLimit(rect);
            if (under_) {
                canvas_.CopyFrom(*under_, rect);
            } else {
                Clear(screen);
            }
            for (size_t i = first; i < items_.size(); ++i) {
                if (SDL_HasIntersection(&items_[i].bounds, &rect)) {
                    PaintItem(items_[i]);
                }
            }
            stats_.pixels += static_cast<int64_t>(rect.w) * rect.h;
        }
        // The target belongs to the caller, so the canvas must not hold on to it after the frame.
        canvas_.SetLimit(std::nullopt);
        canvas_.SetTarget(nullptr);
        stats_.resampled = transformed_.Resampled() - resampledBefore;
        // This frame's list becomes the one to compare with next time. Swapping keeps the storage
        // of both vectors, and the old list is cleared at the start of the next Draw.
        std::swap(items_, drawnItems_);
        drawnTarget_ = target;
        drawnTargetW_ = target->w;
        drawnTargetH_ = target->h;
    }
    // Trimming waits until here because the items point at surfaces owned by the picture cache;
    // trimming before they are painted could free one still in use.
    pictures_.Trim();
    if (frames_ % kMemoSweepFrames == 0) {
        for (auto it = memos_.begin(); it != memos_.end();) {
            it = it->second.frame + kMemoSweepFrames < frames_ ? memos_.erase(it) : std::next(it);
        }
    }
    drawnChange_ = engine::RectTransform::ChangeCount();
    drawnBox_ = box;
}

// Fills the cache with text pictures and draws nothing: images are skipped and DrawText stops once
// its picture exists. Text keys depend on the raster scale, so the work pays off for a later Draw
// with a box of the same scale.
void TreeRenderer::PaintTexts(const Letterbox& box) {
    box_ = box;
    viewports_.clear();
    textsOnly_ = true;
    VisitRoots(PixelBounds(ReferenceToPixels(box), engine::Screen::Bounds()));
    textsOnly_ = false;
}

// Starts each root with the screen as its clip and a second, taller area, reach, which spans the
// screen's columns over the full window height. Visit narrows both on the way down and uses reach
// for content that carries on past the screen.
void TreeRenderer::VisitRoots(const SDL_Rect& screen) {
    // Nothing shows on the bars but scenery: on a phone there is no screen there.
    const SDL_Rect reach{screen.x, 0, screen.w, box_.pixelHeight};
    for (engine::GameObject* root : engine::EventSystem::RootsInDrawOrder()) {
        Visit(*root, Affine2D{}, 1.0f, screen, reach, false);
    }
}

// Expects two items already matched by id and copy. Pictures are compared by their id, and the
// pixel pointer only tells a picture from a solid colour. Bounds are left out because they follow
// from the transform, rectangle and clip compared here.
bool TreeRenderer::Item::SameLook(const Item& o) const {
    const auto sameRect = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    const Affine2D& m = toPixels;
    const Affine2D& n = o.toPixels;
    return picture == o.picture && (pixels == nullptr) == (o.pixels == nullptr) && sameRect(source, o.source) && m.a == n.a &&
           m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty && local.x == o.local.x && local.y == o.local.y &&
           local.width == o.local.width && local.height == o.local.height && tint.r == o.tint.r && tint.g == o.tint.g &&
           tint.b == o.tint.b && tint.a == o.tint.a && solid == o.solid && clip.has_value() == o.clip.has_value() &&
           (!clip || sameRect(*clip, *o.clip));
}

// The rectangles to redraw: those of what appeared, went, changed its look or its place in the
// drawing order. Of two things whose order swapped, the one now reached second is redrawn, which
// covers where they overlap.
void TreeRenderer::DiffItems() {
    dirty_.clear();
    // Mostly the frame shows the same things in the same order as the last one: those need no
    // look-up (nor does anything when all of them are).
    size_t same = 0;
    const size_t common = std::min(items_.size(), drawnItems_.size());
    // Stands for no change of look found yet; the minimum taken after the loop turns it into the
    // length of the common run.
    unchanged_ = SIZE_MAX;
    while (same < common && items_[same].id == drawnItems_[same].id && items_[same].copy == drawnItems_[same].copy) {
        if (!items_[same].SameLook(drawnItems_[same])) {
            unchanged_ = std::min(unchanged_, same);
            // Both places are needed: the old one to uncover what was behind the item, the new one
            // to show it.
            dirty_.push_back(drawnItems_[same].bounds);
            dirty_.push_back(items_[same].bounds);
        }
        ++same;
    }
    unchanged_ = std::min(unchanged_, same);
    matched_ = same;
    if (same == items_.size() && same == drawnItems_.size()) {
        MergeRects(dirty_, box_.pixelWidth, box_.pixelHeight);
        return;
    }
    using Key = std::pair<const void*, int>;
    // A component can appear several times in a frame, once for each copy on the bars, so the copy
    // number belongs to its identity.
    const auto hash = [](const Key& k) { return std::hash<const void*>()(k.first) ^ (static_cast<size_t>(k.second) * 0x9E3779B97F4A7C15ull); };
    std::unordered_map<Key, size_t, decltype(hash)> before(drawnItems_.size(), hash);
    for (size_t i = 0; i < drawnItems_.size(); ++i) {
        before.emplace(Key{drawnItems_[i].id, drawnItems_[i].copy}, i);
    }
    std::vector<bool> kept(drawnItems_.size(), false);
    // The highest position in the last frame among the items reached so far; an item found below
    // it has been overtaken. After A B C, the order A C B raises it to 2 at C, and B, formerly at
    // 1, is redrawn.
    size_t latest = 0;
    bool any = false;
    for (size_t i = 0; i < same; ++i) {
        kept[i] = true;
    }
    if (same > 0) {
        latest = same - 1;
        any = true;
    }
    for (size_t at = same; at < items_.size(); ++at) {
        const Item& item = items_[at];
        const auto found = before.find(Key{item.id, item.copy});
        // Either new this frame or its old counterpart has been claimed already; in both cases
        // there is no old place left to uncover.
        if (found == before.end() || kept[found->second]) {
            dirty_.push_back(item.bounds);
            continue;
        }
        const size_t i = found->second;
        kept[i] = true;
        const Item& old = drawnItems_[i];
        if (!item.SameLook(old) || (any && i < latest)) {
            dirty_.push_back(old.bounds);
            dirty_.push_back(item.bounds);
        }
        latest = any ? std::max(latest, i) : i;
        any = true;
    }
    // What was not claimed has gone, and its old area must show what lay behind it.
    for (size_t i = 0; i < drawnItems_.size(); ++i) {
        if (!kept[i]) {
            dirty_.push_back(drawnItems_[i].bounds);
        }
    }
    MergeRects(dirty_, box_.pixelWidth, box_.pixelHeight);
}

// Patches the composite in place after some of its items changed their look. Position i means the
// same thing in both lists here, because Draw has dropped the composite if any of its items failed
// to match. The changed areas are in dirty_ as well, so the copying in Draw carries them to the
// target.
void TreeRenderer::RefreshUnder(const SDL_Rect& screen, SDL_Surface* target) {
    std::vector<SDL_Rect> rects;
    for (size_t i = unchanged_; i < underCount_; ++i) {
        if (!items_[i].SameLook(drawnItems_[i])) {
            rects.push_back(drawnItems_[i].bounds);
            rects.push_back(items_[i].bounds);
        }
    }
    MergeRects(rects, box_.pixelWidth, box_.pixelHeight);
    // MergeRects gives back the full area once most of it has changed. Repainting the composite
    // would then cost as much as painting the frame, so Draw goes on without one.
    if (rects.size() == 1 && Area(rects[0]) == static_cast<int64_t>(box_.pixelWidth) * box_.pixelHeight) {
        under_.reset();  // changed all over: composed again when it settles
        underCount_ = 0;
        return;
    }
    canvas_.SetTarget(under_.get());
    for (const SDL_Rect& rect : rects) {
        canvas_.SetLimit(rect);
        Clear(screen);
        // Starts from the first item and not the first changed one, since Clear has removed
        // everything inside the rectangle.
        for (size_t i = 0; i < underCount_; ++i) {
            if (SDL_HasIntersection(&items_[i].bounds, &rect)) {
                PaintItem(items_[i]);
            }
        }
    }
    canvas_.SetLimit(std::nullopt);
    // Draw goes on painting after this call and expects the canvas to point at the frame's target
    // again.
    canvas_.SetTarget(target);
}

// Sliced pictures carry a marker in front of the sprite's name in their keys, so a second pass
// with the marker added is needed to reach them.
void TreeRenderer::ForgetPictures(const std::string& prefix) {
    pictures_.Forget(prefix);
    pictures_.Forget(std::string(kSlicedKey) + prefix);
}

void TreeRenderer::KeepUnder(size_t count, const SDL_Rect& screen, SDL_Surface* target) {
    // The composite it replaces goes first, so that two are never held at once (1.4 MiB each at
    // the default window).
    under_.reset();
    under_.reset(SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the composite, Draw finds under_ null and paints every dirty rectangle
    // from the background.
    if (!under_) {
        return;
    }
    underCount_ = count;
    canvas_.SetTarget(under_.get());
    canvas_.SetLimit(std::nullopt);
    Clear(screen);
    for (size_t i = 0; i < count; ++i) {
        PaintItem(items_[i]);
    }
    canvas_.SetTarget(target);
}

// A picture that is not a plain copy is tried through the transformed cache first, where it costs
// one copy once its pose is known. When that returns nothing, for example because the result is
// too large, it is sampled straight into the target.
void TreeRenderer::PaintItem(const Item& item) {
    canvas_.SetClip(item.clip);
    ++stats_.quads;
    if (item.pixels && !PixelCanvas::IsStraightCopy(item.source, item.toPixels, item.local)) {
        if (const auto placed = transformed_.Get(item.picture, *item.pixels, item.source, item.toPixels, item.local)) {
            canvas_.DrawAt(*placed->pixels, placed->x, placed->y, item.tint);
            return;
        }
    }
    if (item.pixels) {
        canvas_.Draw(*item.pixels, item.source, item.toPixels, item.local, item.tint);
    } else {
        canvas_.DrawSolid(item.toPixels, item.local, item.solid);
    }
}

// Finds a component's picture from last time without building its string key. The memo holds only
// while revision, size and scale are the same; null sends the caller to the keyed look-up.
PictureCache::Entry* TreeRenderer::Remembered(const void* id, uint64_t revision, int width, int height, int64_t scale) {
    const auto found = memos_.find(id);
    if (found == memos_.end()) {
        return nullptr;
    }
    Memo& m = found->second;
    // The order of these tests matters: the generation is compared before the entry is read, so a
    // memo from another generation is turned down without following its pointer. The id then
    // confirms that the entry still holds the remembered picture.
    if (m.revision != revision || m.width != width || m.height != height || m.scale != scale ||
        m.generation != pictures_.Generation() || !m.entry || m.entry->id != m.entryId) {
        return nullptr;
    }
    m.frame = frames_;
    // This path bypasses the look-up by key, so the cache has to be told of the use separately.
    pictures_.Touch(*m.entry);
    return m.entry;
}

void TreeRenderer::Remember(const void* id, uint64_t revision, int width, int height, int64_t scale, PictureCache::Entry* entry) {
    if (entry) {
        memos_[id] = {revision, width, height, scale, pictures_.Generation(), entry->id, entry, frames_};
    }
}

// Draws an object before its children, so that children lie on top. Alpha, clip and reach are
// passed by value, so narrowing them affects this subtree and not the siblings.
void TreeRenderer::Visit(engine::GameObject& object, const Affine2D& parentWorld, float alpha, std::optional<SDL_Rect> clip,
                         std::optional<SDL_Rect> reach, bool continued) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) {
        return;
    }
    const engine::RectTransform& t = object.Transform();
    const Affine2D world = parentWorld * t.LocalToParent();
    if (const auto* group = object.GetComponent<engine::CanvasGroup>()) {
        alpha *= group->Alpha();
    }
    // Alphas multiply down the tree, so nothing below a fully transparent group can become visible
    // and the whole subtree is skipped.
    if (alpha <= 0.0f) {
        return;
    }
    Paint paint;
    paint.toPixels = ReferenceToPixels(box_) * world;
    paint.alpha = alpha;
    // The square root of the area factor, which rotation leaves alone: stretching by 2 one way and
    // by 0.5 the other counts as 1.
    const float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    paint.rasterScale = box_.scale * ScaleBucket(worldScale);
    if (const auto* scroll = object.GetComponent<engine::ScrollRect>()) {
        // Scroll views clip their content to the viewport, themselves or one of their children.
        viewports_.insert(scroll->Viewport() ? scroll->Viewport() : &object);
    }
    // A viewport below its scroll view is visited later, so the set already holds it by the time
    // it is reached and its own rectangle narrows the clip.
    if (viewports_.count(&object)) {
        const SDL_Rect view = PixelBounds(paint.toPixels, t.LocalRect());
        clip = Intersect(clip, view);
        // A view's side on the screen's top or bottom edge, or beyond it, is cut by the screen
        // only: what goes on past it runs on to the window's edge.
        const int screenTop = static_cast<int>(std::lround(box_.offsetY));
        const int screenBottom = static_cast<int>(std::lround(box_.offsetY + engine::Screen::kReferenceHeight * box_.scale));
        SDL_Rect open = view;
        // With the screen's top at 40, a view at y = 39 and 500 high is opened to y = 0 and a
        // height of 539; its bottom stays where it was. The tolerance of one pixel absorbs
        // rounding.
        if (open.y <= screenTop + 1) {
            open.h += open.y;
            open.y = 0;
        }
        if (open.y + open.h >= screenBottom - 1) {
            open.h = box_.pixelHeight - open.y;
        }
        reach = Intersect(reach, open);
        // An empty clip alone does not end the walk when the window has room above or below, since
        // a child that continues past the screen may still show there.
        if (Empty(clip) && (!RoomAboveAndBelow(box_) || Empty(reach))) {
            return;
        }
    }
    paint.clip = clip;
    const auto* bleed = object.GetComponent<engine::WindowBleed>();
    // Stored as the fill kind plus one, so that zero is left to mean no bleed.
    paint.bleed = bleed && bleed->IsEnabled() ? 1 + static_cast<int>(bleed->fill) : 0;
    // Once set, this holds for the whole subtree. It takes effect only in windows with room above
    // and below; elsewhere the ordinary clip applies.
    continued = continued || paint.bleed == 1 + static_cast<int>(engine::WindowBleed::Fill::kContinued);
    if (continued && RoomAboveAndBelow(box_)) {
        paint.continued = reach;
    }
    // Under a view scrolled off the screen nothing is drawn (nor rasterised), though what goes
    // on past the screen's edge among its children may still show above or below it.
    const bool shows = !Empty(paint.continued ? paint.continued : paint.clip);
    for (const auto& component : object.Components()) {
        if (!shows || !component->IsEnabled()) {
            continue;
        }
        // AddItem takes this pointer as the identity of what is drawn, so it must be set before
        // the component's drawing method is called.
        currentId_ = component.get();
        if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
            if (!textsOnly_) {
                DrawImage(*image, paint);
            }
        } else if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            DrawText(*text, paint);
        }
    }
    for (const auto& child : object.Children()) {
        Visit(*child, world, alpha, clip, reach, continued);
    }
}

// Keys look like "coin@64x32", so one sprite has a separate picture for each pixel size. The size
// is raised to at least 1 before the key is made, and a failed picture is stored as well, for
// callers to notice through Empty.
PictureCache::Entry* TreeRenderer::SpritePicture(const std::string& sprite, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const std::string key = sprite + '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (PictureCache::Entry* entry = pictures_.Find(key)) {
        return entry;
    }
    ++stats_.rasterised;
    return &pictures_.Put(key, sprites_.Rasterize(sprite, width, height));
}

void TreeRenderer::Solid(Rect local, const Paint& paint, Color color) {
    const float alpha = color.a * paint.alpha;
    if (alpha <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    if (!renderer_) {
        const uint32_t a = Byte(alpha);
        // Colour channels are multiplied by alpha here: white at half alpha gives 128 in all four
        // bytes, 0x80808080.
        const auto channel = [a](float c) { return static_cast<uint32_t>(Byte(c)) * a / 255; };
        Item item;
        item.solid = (a << 24) | (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
        AddItem(std::move(item), local, paint);
        return;
    }
    // The renderer mode stretches a single white pixel and colours it through the tint, so all
    // solid rectangles share one cached picture. It is made again if the cache no longer has it.
    PictureCache::Entry* white = pictures_.Find("#white");
    if (!white) {
        SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!pixel) {
            return;
        }
        *static_cast<uint32_t*>(pixel->pixels) = 0xFFFFFFFFu;
        white = &pictures_.Put("#white", std::move(pixel));
    }
    Quad(*white, nullptr, local, paint, color);
}

void TreeRenderer::DrawImage(const engine::Image& image, const Paint& paint) {
    const Color color = image.GetColor();
    if (color.a * paint.alpha <= 0.0f) {
        return;
    }
    Rect rect = image.GetRectTransform().LocalRect();
    if (image.Sprite().empty()) {
        Solid(rect, paint, color);
        return;
    }
    if (image.GetType() == engine::Image::Type::kSliced) {
        DrawSliced(image, paint, rect);
        return;
    }
    // Must come before the pixel size is worked out, so that the picture is made for the narrowed
    // rectangle.
    if (image.PreserveAspect()) {
        rect = FitAspect(rect, sprites_.NativeSize(image.Sprite()));
    }
    const float rs = paint.rasterScale;
    const int pw = static_cast<int>(std::lround(rect.width * rs));
    const int ph = static_cast<int>(std::lround(rect.height * rs));
    // The scale is given as 0 because the key of a plain sprite contains only its pixel size; two
    // scales that lead to the same size can share the memo.
    PictureCache::Entry* entry = Remembered(&image, image.Revision(), pw, ph, 0);
    if (!entry) {
        entry = SpritePicture(image.Sprite(), pw, ph);
        Remember(&image, image.Revision(), pw, ph, 0, entry);
    }
    if (!entry || entry->Empty()) {
        return;
    }
    if (image.GetType() != engine::Image::Type::kFilled || image.FillAmount() >= 1.0f) {
        Quad(*entry, nullptr, rect, paint, color);
        return;
    }
    const float f = image.FillAmount();
    if (f <= 0.0f) {
        return;
    }
    // Source and rectangle are cut by the same fraction, so the visible part is not stretched.
    // With a picture 200 wide and a fill of 0.25, the first 50 columns fill the left quarter.
    SDL_Rect source{0, 0, entry->width, entry->height};
    if (image.GetFillMethod() == engine::Image::FillMethod::kHorizontal) {
        source.w = std::max(1, static_cast<int>(std::lround(entry->width * f)));
        rect.width *= f;
    } else {  // filled from the bottom up
        // Picture rows count from the top while local y runs up. A fill of 0.3 on 100 rows takes
        // rows 70 to 99, and the rectangle keeps its y, which is its lower edge.
        source.h = std::max(1, static_cast<int>(std::lround(entry->height * f)));
        source.y = entry->height - source.h;
        rect.height *= f;
    }
    Quad(*entry, &source, rect, paint, color);
}

void TreeRenderer::DrawSliced(const engine::Image& image, const Paint& paint, Rect rect) {
    const float rs = paint.rasterScale;
    const int width = std::max(1, static_cast<int>(std::lround(rect.width * rs)));
    const int height = std::max(1, static_cast<int>(std::lround(rect.height * rs)));
    // Composed once per size into one picture: one copy per frame instead of nine stretched ones.
    const int64_t scale = std::lround(rs * 1000.0f);
    // Unlike plain sprites, sliced pictures depend on the scale as well as the size: the same
    // pixel size at another scale has borders of another thickness.
    PictureCache::Entry* entry = Remembered(&image, image.Revision(), width, height, scale);
    if (!entry) {
        const std::string key = kSlicedKey + image.Sprite() + '@' + std::to_string(width) + 'x' + std::to_string(height) + '|' +
                                std::to_string(scale);
        entry = pictures_.Find(key);
        if (!entry) {
            ++stats_.rasterised;
            entry = &pictures_.Put(key, ComposeSliced(image.Sprite(), width, height, rs));
        }
        Remember(&image, image.Revision(), width, height, scale, entry);
    }
    if (!entry->Empty()) {
        Quad(*entry, nullptr, rect, paint, image.GetColor());
    }
}

// Rasterises the whole sprite at the wanted scale, then copies its nine pieces into a surface of
// the final size, scaling those whose sizes differ. Returns null for a sprite without a size or
// when a surface cannot be made, which the caller caches as an empty picture.
SurfacePtr TreeRenderer::ComposeSliced(const std::string& sprite, int width, int height, float rasterScale) {
    const Vector2 native = sprites_.NativeSize(sprite);
    if (native.x <= 0.0f || native.y <= 0.0f) {
        return nullptr;
    }
    const int tw = std::max(1, static_cast<int>(std::lround(native.x * rasterScale)));
    const int th = std::max(1, static_cast<int>(std::lround(native.y * rasterScale)));
    SurfacePtr whole = sprites_.Rasterize(sprite, tw, th);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!whole || !out) {
        return nullptr;
    }
    SDL_memset(out->pixels, 0, static_cast<size_t>(out->pitch) * static_cast<size_t>(height));
    // Pieces must replace the transparent pixels together with their alpha; blending would darken
    // half-transparent edges.
    SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
    const SliceBorders b = sprites_.Borders(sprite);
    // Measured from the rounded width, not taken from rasterScale. A sprite 33 wide at 0.5 becomes
    // 17 pixels, so px is 0.515; a border of 10 is 5.15 pixels in the picture, and toOut brings it
    // to exactly 5 in the result.
    const float px = static_cast<float>(tw) / native.x;  // picture pixels per sprite unit
    const SliceBorders pictureBorders{b.left * px, b.top * px, b.right * px, b.bottom * px};
    const float toOut = rasterScale / px;  // a border keeps its size in reference units
    for (const SlicePiece& piece : NineSlice({0, 0, static_cast<float>(width), static_cast<float>(height)},
                                             static_cast<float>(tw), static_cast<float>(th), pictureBorders, toOut)) {
        // Edges rounded on their own so that the pieces meet without gaps.
        const auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
        // Sizes come from subtracting rounded edges: a piece ending at 10.4 and its neighbour
        // starting there both use 10, whereas widths rounded separately could leave a gap.
        SDL_Rect src{edge(piece.source.x), edge(piece.source.y), 0, 0};
        src.w = edge(piece.source.x + piece.source.w) - src.x;
        src.h = edge(piece.source.y + piece.source.h) - src.y;
        SDL_Rect dst{edge(piece.dest.x), edge(piece.dest.y), 0, 0};
        dst.w = edge(piece.dest.x + piece.dest.w) - dst.x;
        dst.h = edge(piece.dest.y + piece.dest.h) - dst.y;
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) {
            continue;
        }
        if (src.w == dst.w && src.h == dst.h) {
            SDL_BlitSurface(whole.get(), &src, out.get(), &dst);
        } else {
            SDL_SoftStretchLinear(whole.get(), &src, out.get(), &dst);
        }
    }
    return out;
}

// Looks for the picture first by memo, then by key, and paints it only when both fail. The
// painter's offsets and its colour flag are kept in the entry, since a later hit needs them for
// placement and tint.
void TreeRenderer::DrawText(const engine::Text& text, const Paint& paint) {
    const Color color = text.GetColor();
    if (text.GetText().empty() || color.a * paint.alpha <= 0.0f) {
        return;
    }
    const Rect rect = text.GetRectTransform().LocalRect();
    const float rs = paint.rasterScale;
    const Vector2 box{rect.width, rect.height};
    const int bw = static_cast<int>(std::lround(box.x * rs));
    const int bh = static_cast<int>(std::lround(box.y * rs));
    const int64_t scale = std::lround(rs * 1000.0f);
    PictureCache::Entry* entry = Remembered(&text, text.Revision(), bw, bh, scale);
    if (!entry) {
        const std::string key = TextPainter::Key(text, box, rs);
        entry = pictures_.Find(key);
        if (!entry) {
            PaintedText painted = painter_.Paint(text, box, rs);
            ++stats_.rasterised;
            entry = &pictures_.Put(key, std::move(painted.surface));
            entry->x = painted.x;
            entry->y = painted.y;
            entry->flag = painted.colorsBaked;
        }
        Remember(&text, text.Revision(), bw, bh, scale, entry);
    }
    if (textsOnly_ || entry->Empty()) {
        return;
    }
    // Pixel measures go back to local units, with y turned round. At scale 2, in a rectangle from
    // 0 to 50, an offset of 10 puts the picture's top at 45, and 40 rows reach down to 25.
    const float w = static_cast<float>(entry->width) / rs;
    const float h = static_cast<float>(entry->height) / rs;
    const float left = rect.x + entry->x / rs;
    const float top = rect.y + rect.height - entry->y / rs;
    // A picture that already contains its colours is tinted white, since multiplying by the text
    // colour would apply it twice; only the alpha still comes from the component.
    const Color tint = entry->flag ? Color::White().WithAlpha(color.a) : color;
    Quad(*entry, nullptr, {left, top - h, w, h}, paint, tint);
}

// Calls draw once for each place a picture appears in: its own, numbered 0, and those on the
// window's bars, negative towards the left or top and positive towards the right or bottom. The
// numbers stay the same from frame to frame for an unchanged layout, which lets DiffItems match
// the copies.
template <typename F>
void TreeRenderer::ForEachCopy(const Paint& paint, Rect local, const SDL_Rect& source, F&& draw) const {
    if (paint.continued) {
        // Drawn where it lies, on the screen and above and below it alike.
        Paint shown = paint;
        shown.clip = paint.continued;
        draw(0, shown, local, source);
        return;
    }
    const bool across = box_.offsetX >= 0.5f;  // bars left and right, else above and below
    const bool along = RoomAboveAndBelow(box_);
    if (!paint.bleed || !paint.clip || (!across && !along)) {
        draw(0, paint, local, source);
        return;
    }
    const Affine2D& m = paint.toPixels;
    const float unit = across ? std::hypot(m.a, m.b) : std::hypot(m.c, m.d);  // pixels per local unit
    if (unit <= 0.0f) {
        draw(0, paint, local, source);
        return;
    }
    const float start = across ? box_.offsetX : box_.offsetY;
    const float length = (across ? engine::Screen::kReferenceWidth : engine::Screen::kReferenceHeight) * box_.scale;
    // A side of the picture on the screen's edge reaches a pixel and a half past it, so that where
    // the screen and a copy meet at a pixel's fraction the clip, not a half-covered pixel, decides.
    const float grow = 1.5f / unit;
    Rect grown = local;
    const Vector2 a = m.Apply({local.x, local.y});
    const Vector2 b = m.Apply({local.x + local.width, local.y + local.height});
    const float pa = across ? a.x : a.y;  // pixels of the rectangle's low and high side
    const float pb = across ? b.x : b.y;
    {
        float& low = across ? grown.x : grown.y;
        float& size = across ? grown.width : grown.height;
        // A side counts as lying on the screen's edge when it is less than a pixel away, because
        // layout and scaling seldom hit the edge exactly.
        const auto onEdge = [&](float p) { return std::fabs(p - start) < 1.0f || std::fabs(p - start - length) < 1.0f; };
        if (onEdge(pa)) {
            low -= grow;
            size += grow;
        }
        if (onEdge(pb)) {
            size += grow;
        }
    }
    const auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    const SDL_Rect& c = *paint.clip;
    // Keeps the full extent of the clip across the bars' direction and replaces only the range
    // along it.
    const auto band = [&](int low, int high) {
        return across ? SDL_Rect{low, c.y, high - low, c.h} : SDL_Rect{c.x, low, c.w, high - low};
    };
    {
        // The screen's own part ends where the copies begin, so that no pixel is drawn twice.
        Paint own = paint;
        const int low = std::max(across ? c.x : c.y, edge(start));
        const int high = std::min(across ? c.x + c.w : c.y + c.h, edge(start + length));
        if (high > low) {
            own.clip = band(low, high);
            draw(0, own, grown, source);
        }
    }

    const float window = static_cast<float>(across ? box_.pixelWidth : box_.pixelHeight);
    if (paint.bleed == 1 + static_cast<int>(engine::WindowBleed::Fill::kEdgeStretched)) {
        // The outermost row or column of the picture, drawn out to the window's edge.
        if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d >= 0.0f) {
            return;  // upright pictures only
        }
        const Affine2D inverse = m.Inverse();
        const Vector2 windowStart = inverse.Apply({0.0f, 0.0f});
        const Vector2 windowEnd = inverse.Apply({static_cast<float>(box_.pixelWidth), static_cast<float>(box_.pixelHeight)});
        // Only towards an edge of the screen the picture reaches (a header band runs on above
        // the screen, not below it).
        const bool toStart = std::min(pa, pb) <= start + 1.0f;
        const bool toEnd = std::max(pa, pb) >= start + length - 1.0f;
        Paint side = paint;
        if (across) {
            side.clip = band(0, edge(start));
            if (toStart) {
                // One source column is spread from the window's edge to slightly inside the
                // picture; the clip then cuts it at the screen's edge, so the overlap is not seen.
                draw(-1, side, Rect{windowStart.x, local.y, local.x + grow - windowStart.x, local.height},
                     SDL_Rect{source.x, source.y, 1, source.h});
            }
            side.clip = band(edge(start + length), box_.pixelWidth);
            const float right = local.x + local.width - grow;
            if (toEnd) {
                draw(1, side, Rect{right, local.y, windowEnd.x - right, local.height}, SDL_Rect{source.x + source.w - 1, source.y, 1, source.h});
            }
        } else {  // local y runs up, pixels down: the window's top is the larger local y
            // The row next to the window's top is row 0 of the source, and the bottom bar takes
            // the last row.
            side.clip = band(0, edge(start));
            const float top = local.y + local.height - grow;
            if (toStart) {
                draw(-1, side, Rect{local.x, top, local.width, windowStart.y - top}, SDL_Rect{source.x, source.y, source.w, 1});
            }
            side.clip = band(edge(start + length), box_.pixelHeight);
            if (toEnd) {
                draw(1, side, Rect{local.x, windowEnd.y, local.width, local.y + grow - windowEnd.y},
                     SDL_Rect{source.x, source.y + source.h - 1, source.w, 1});
            }
        }
        return;
    }
    // The mirrored screen: copy n covers the n-th screen's length from the screen, mirrored when
    // n is odd, so that each copy meets its neighbour edge to edge.
    const int first = std::max(-kMaxCopiesASide, -static_cast<int>(std::ceil(start / length)));
    const int last = std::min(kMaxCopiesASide, static_cast<int>(std::ceil((window - start - length) / length)));
    for (int n = first; n <= last; ++n) {
        if (n == 0) {
            continue;
        }
        const bool mirrored = (n % 2) != 0;
        // Along the axis, p -> sum - p (mirrored) or p -> p + shift.
        const float sum = 2.0f * start + static_cast<float>(n + 1) * length;
        const float shift = static_cast<float>(n) * length;
        const float flip = mirrored ? -1.0f : 1.0f;
        const float offset = mirrored ? sum : shift;
        const Affine2D move = across ? Affine2D{flip, 0.0f, 0.0f, 1.0f, offset, 0.0f} : Affine2D{1.0f, 0.0f, 0.0f, flip, 0.0f, offset};
        Paint copy = paint;
        // The move is in pixels, so it is applied after the picture's own transform.
        copy.toPixels = move * paint.toPixels;
        const float from = static_cast<float>(across ? c.x : c.y);
        const float to = from + static_cast<float>(across ? c.w : c.h);
        // The clip moves with the copy, and mirroring swaps its ends: with the same numbers a clip
        // from 100 to 300 becomes 700 to 900. It is also held within the copy's own stretch, so
        // that neighbouring copies do not overlap.
        const int low = std::max(edge(mirrored ? sum - to : from + shift), edge(start + shift));
        const int high = std::min(edge(mirrored ? sum - from : to + shift), edge(start + shift + length));
        if (high <= low) {
            continue;
        }
        copy.clip = band(low, high);
        draw(n, copy, grown, source);
    }
}

// Records one item for each visible copy instead of drawing. The bounds are widened, then cut to
// the clip; they decide both what is redrawn and which items are painted for a dirty rectangle, so
// they must cover every pixel the item may touch.
void TreeRenderer::AddItem(Item item, Rect local, const Paint& paint) {
    item.id = currentId_;
    ForEachCopy(paint, local, item.source, [&](int copy, const Paint& p, Rect shown, const SDL_Rect& source) {
        Item placed = item;
        placed.copy = copy;
        placed.toPixels = p.toPixels;
        placed.local = shown;
        placed.source = source;
        placed.clip = p.clip;
        // Rounding and sampling stay within a pixel of the transformed rectangle.
        SDL_Rect b = PixelBounds(p.toPixels, shown);
        b = {b.x - 1, b.y - 1, b.w + 2, b.h + 2};
        const SDL_Rect limit = p.clip ? *p.clip : SDL_Rect{0, 0, box_.pixelWidth, box_.pixelHeight};
        if (SDL_IntersectRect(&b, &limit, &placed.bounds)) {  // else nothing of it shows
            items_.push_back(std::move(placed));
        }
    });
}

// Skips the SDL call when the clip is unchanged, which is right only as long as every other place
// that sets the renderer's clip updates currentClip_ too.
void TreeRenderer::ApplyClip(const std::optional<SDL_Rect>& clip) {
    const bool same = clip.has_value() == currentClip_.has_value() &&
                      (!clip || (clip->x == currentClip_->x && clip->y == currentClip_->y && clip->w == currentClip_->w &&
                                 clip->h == currentClip_->h));
    if (same) {
        return;
    }
    currentClip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void TreeRenderer::Quad(const PictureCache::Entry& picture, const SDL_Rect* source, Rect local, const Paint& paint, Color tint) {
    const float alpha = tint.a * paint.alpha;
    if (picture.Empty() || local.width <= 0.0f || local.height <= 0.0f || alpha <= 0.0f) {
        return;
    }
    if (!renderer_) {
        Item item;
        // A borrowed pointer: the surface stays with the cache and has to outlive the painting of
        // this frame's items.
        item.pixels = picture.pixels.get();
        item.picture = picture.id;
        item.source = source ? *source : SDL_Rect{0, 0, picture.width, picture.height};
        item.tint = Tint{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(alpha)};
        AddItem(std::move(item), local, paint);
        return;
    }
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    ForEachCopy(paint, local, source ? *source : whole, [&](int, const Paint& p, Rect shown, const SDL_Rect& part) {
        RenderQuad(picture.texture, &part, shown, p, tint, alpha);
    });
}

// SDL draws a rectangle with an angle and a flip, not a matrix, so the transform is taken apart
// into scales, rotation and mirroring. The centre is the fixed point, because SDL turns about the
// middle of the destination when given no other.
void TreeRenderer::RenderQuad(SDL_Texture* texture, const SDL_Rect* source, Rect local, const Paint& paint, Color tint, float alpha) {
    ++stats_.quads;
    const Affine2D& m = paint.toPixels;
    const Vector2 centre = m.Apply(local.Center());
    const float sx = std::hypot(m.a, m.b);
    if (sx <= 0.0f) {
        return;
    }
    // The minus sign accounts for y running up locally and down in pixels: an upright picture with
    // a = 1 and d = -1 gives sy = 1. A negative value means a vertical mirror, and the height
    // takes its magnitude.
    const float sy = -(m.a * m.d - m.b * m.c) / sx;  // negative when mirrored
    const float w = local.width * sx;
    const float h = local.height * std::fabs(sy);
    const double angle = std::atan2(m.b, m.a) * 180.0 / kPi;
    const SDL_RendererFlip flip = sy < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    ApplyClip(paint.clip);
    // Colour and alpha modulation stay with the texture, which other quads may share, so both are
    // set again for each draw.
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(alpha));
    if (std::fabs(angle) < 0.01 && flip == SDL_FLIP_NONE) {
        // Edges rounded on their own so that neighbouring pictures meet without seams.
        const int x0 = static_cast<int>(std::lround(centre.x - w * 0.5f));
        const int y0 = static_cast<int>(std::lround(centre.y - h * 0.5f));
        const int x1 = static_cast<int>(std::lround(centre.x + w * 0.5f));
        const int y1 = static_cast<int>(std::lround(centre.y + h * 0.5f));
        // A picture whose edges round to the same pixel has no area left and is not drawn.
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        const SDL_Rect dest{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopy(renderer_, texture, source, &dest);
        return;
    }
    // Turned or mirrored pictures keep fractional coordinates, so that slow movement is not broken
    // into whole-pixel steps.
    const SDL_FRect dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer_, texture, source, &dest, angle, nullptr, flip);
}

}  // namespace sdl
