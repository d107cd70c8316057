/*
 * Resamples a picture through a coarsely rounded transform and hands back finished pixels with the
 * target position of their corner. Get turns the transform into a Key, returns the kept entry when
 * there is one, and otherwise draws through PixelCanvas into a new surface and stores it. Entries
 * are stamped with frame_, which BeginFrame advances, and Trim uses the stamps to choose what may
 * go. pixels_ holds the total area of the stored surfaces and has to change with every insertion
 * and removal, since it alone decides when trimming starts.
 */
#include "platform/sdl/TransformedPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/PixelCanvas.h"

namespace sdl {
namespace {

constexpr int kOffsetSteps = 4;  // per pixel
constexpr float kCornerSteps = 4.0f;

// The limit of 2^30 keeps the product of two rounded values within 2^60, so the determinant test
// in Get fits in 64 bits.
int32_t Round(float v) { return static_cast<int32_t>(std::clamp(std::lround(v), -(1L << 30), 1L << 30)); }

}  // namespace

// Each pair of 32-bit fields is packed into one word. Signed fields go through uint32_t first,
// because a negative low half would otherwise be sign-extended over the high half.
size_t TransformedPictures::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.picture * 0x9E3779B97F4A7C15ull;
    for (const uint64_t v : {static_cast<uint64_t>(static_cast<uint32_t>(k.sx)) << 32 | static_cast<uint32_t>(k.sy),
                             static_cast<uint64_t>(static_cast<uint32_t>(k.sw)) << 32 | static_cast<uint32_t>(k.sh),
                             static_cast<uint64_t>(k.lx) << 32 | k.ly, static_cast<uint64_t>(k.lw) << 32 | k.lh,
                             static_cast<uint64_t>(static_cast<uint32_t>(k.a)) << 32 | static_cast<uint32_t>(k.b),
                             static_cast<uint64_t>(static_cast<uint32_t>(k.c)) << 32 | static_cast<uint32_t>(k.d),
                             static_cast<uint64_t>(static_cast<uint32_t>(k.fx)) << 32 | static_cast<uint32_t>(k.fy)}) {
        h = (h ^ v) * 0x100000001B3ull;
        // Multiplication carries differences upwards only; this shift brings them back to the low
        // bits, which a hash table may pick its bucket by.
        h ^= h >> 29;
    }
    return static_cast<size_t>(h);
}

TransformedPictures::TransformedPictures(int64_t pixelBudget, int64_t largest) : budget_(pixelBudget), largest_(largest) {}

std::optional<TransformedPictures::Placed> TransformedPictures::Get(uint64_t pictureId, const SDL_Surface& picture,
                                                                    const SDL_Rect& source, const engine::Affine2D& m,
                                                                    engine::Rect local) {
    // A step of the linear part moves the far corner by 1 / kCornerSteps of a pixel.
    const float steps = kCornerSteps * std::max({std::fabs(local.width), std::fabs(local.height), 1.0f});
    // The offset is counted in quarter pixels and split into a whole pixel and a remainder from 0
    // to 3. Only the remainder enters the key, so a picture moved by whole pixels is reused.
    const int64_t ox = std::llround(static_cast<double>(m.tx) * kOffsetSteps);
    const int64_t oy = std::llround(static_cast<double>(m.ty) * kOffsetSteps);
    // Division rounds towards negative infinity here, so that the remainder is not negative: an
    // offset of -0.25 gives ox = -1, wholeX = -1 and a remainder of 3.
    const int64_t wholeX = ox >= 0 ? ox / kOffsetSteps : -((-ox + kOffsetSteps - 1) / kOffsetSteps);
    const int64_t wholeY = oy >= 0 ? oy / kOffsetSteps : -((-oy + kOffsetSteps - 1) / kOffsetSteps);
    // With a local rectangle of 100 by 40, steps is 400, so a linear part of 0.5 is stored as 200
    // and neighbouring values lie 1/400 apart.
    Key key{pictureId,
            source.x,
            source.y,
            source.w,
            source.h,
            engine::FloatBits(local.x),
            engine::FloatBits(local.y),
            engine::FloatBits(local.width),
            engine::FloatBits(local.height),
            Round(m.a * steps),
            Round(m.b * steps),
            Round(m.c * steps),
            Round(m.d * steps),
            static_cast<int32_t>(ox - wholeX * kOffsetSteps),
            static_cast<int32_t>(oy - wholeY * kOffsetSteps)};
    if (static_cast<int64_t>(key.a) * key.d == static_cast<int64_t>(key.b) * key.c) {
        return std::nullopt;  // flattened to a line by the rounding
    }
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        Entry& e = found->second;
        e.lastUsed = frame_;
        if (!e.pixels) {
            return std::nullopt;
        }
        return Placed{e.pixels.get(), static_cast<int>(wholeX) + e.x, static_cast<int>(wholeY) + e.y};
    }
    engine::Affine2D rounded{static_cast<float>(key.a) / steps, static_cast<float>(key.b) / steps,
                             static_cast<float>(key.c) / steps, static_cast<float>(key.d) / steps,
                             static_cast<float>(key.fx) / kOffsetSteps, static_cast<float>(key.fy) / kOffsetSteps};
    const SDL_Rect area = PixelBounds(rounded, local);
    const int left = area.x, top = area.y, width = area.w, height = area.h;
    // Refusals are not stored, so an oversized pose comes through here again on the next call.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > largest_) {
        return std::nullopt;
    }
    Entry entry;
    entry.x = left;
    entry.y = top;
    entry.lastUsed = frame_;
    entry.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!entry.pixels) {
        return std::nullopt;
    }
    SDL_memset(entry.pixels->pixels, 0, static_cast<size_t>(entry.pixels->pitch) * static_cast<size_t>(height));
    // Shifts the transform so that the top-left corner of the bounds lands on pixel 0, 0 of the
    // new surface.
    rounded.tx -= static_cast<float>(left);
    rounded.ty -= static_cast<float>(top);
    PixelCanvas canvas;
    canvas.SetTarget(entry.pixels.get());
    // The tint is not part of the key, so the default one is used here and the caller tints while
    // copying; a fading picture therefore keeps its entry.
    canvas.Draw(picture, source, rounded, local, Tint{});
    ++resampled_;
    pixels_ += static_cast<int64_t>(width) * height;
    // Taken before the entry is moved into the map. The surface itself does not move, so the
    // pointer stays good until the entry is dropped.
    const Placed placed{entry.pixels.get(), static_cast<int>(wholeX) + left, static_cast<int>(wholeY) + top};
    entries_.emplace(key, std::move(entry));
    // The new entry carries the current frame's stamp, so this call cannot drop the picture about
    // to be returned.
    Trim();
    return placed;
}

void TransformedPictures::Trim() {
    if (pixels_ <= budget_) {
        return;
    }
    std::vector<std::pair<uint64_t, const Key*>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        if (entry.lastUsed < frame_) {
            byAge.emplace_back(entry.lastUsed, &key);
        }
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [age, key] : byAge) {
        // Trimming goes on to three quarters of the budget, so that the next few insertions do not
        // each cause another sort.
        if (pixels_ <= budget_ * 3 / 4) {
            break;
        }
        const auto found = entries_.find(*key);
        pixels_ -= static_cast<int64_t>(found->second.pixels->w) * found->second.pixels->h;
        entries_.erase(found);
    }
}

// Frees the surfaces, so a Placed obtained earlier must not be used afterwards.
void TransformedPictures::Clear() {
    entries_.clear();
    pixels_ = 0;
}

}  // namespace sdl
