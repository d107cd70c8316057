#include "platform/sdl/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

using engine::Affine2D;
using engine::Rect;
using engine::Vector2;

// x * a / 255, rounded, for x and a in 0..255, on the two channels packed in 0x00FF00FF.
inline uint32_t ScalePair(uint32_t pair, uint32_t a) {
    uint32_t x = pair * a + 0x00800080u;
    x += (x >> 8) & 0x00FF00FFu;
    return (x >> 8) & 0x00FF00FFu;
}

inline uint32_t Row(const SDL_Surface& s, int y, int x) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch)[x];
}

// Linear mix of two pixels, t in 0..256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t t) {
    const uint32_t u = 256 - t;
    const uint32_t rb = (((a & 0x00FF00FFu) * u + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    const uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * u + ((b >> 8) & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

#if defined(__SSE2__)
inline __m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

inline __m128i BroadcastAlpha(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

// Four premultiplied pixels tinted by `tint` (16-bit lanes B G R A B G R A) and laid over `dst`.
inline __m128i Over4(__m128i src, __m128i dst, __m128i tint, bool tinted) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sLo = _mm_unpacklo_epi8(src, zero);
    __m128i sHi = _mm_unpackhi_epi8(src, zero);
    if (tinted) {
        sLo = Div255(_mm_mullo_epi16(sLo, tint));
        sHi = Div255(_mm_mullo_epi16(sHi, tint));
    }
    const __m128i full = _mm_set1_epi16(255);
    const __m128i dLo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, BroadcastAlpha(sLo))));
    const __m128i dHi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, BroadcastAlpha(sHi))));
    return _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi));
}

// The tint as Over4 takes it: B G R A B G R A, the colour already scaled by the tint's alpha, as
// ApplyTint scales it.
inline __m128i TintLanes(Tint tint) {
    const uint32_t ta = tint.a;
    const auto t16 = [ta](uint32_t c) { return static_cast<short>((c * ta + 127) / 255); };
    return _mm_setr_epi16(t16(tint.b), t16(tint.g), t16(tint.r), static_cast<short>(ta), t16(tint.b), t16(tint.g), t16(tint.r),
                          static_cast<short>(ta));
}

// Mix in 16-bit lanes, t in 0..256 per lane: the same sums and shift as Mix, so the same pixels.
inline __m128i Mix16(__m128i a, __m128i b, __m128i t) {
    const __m128i u = _mm_sub_epi16(_mm_set1_epi16(256), t);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, u), _mm_mullo_epi16(b, t)), 8);
}

// Mix of four pixel pairs: pixels 0 and 1 by the lanes of `tLo`, 2 and 3 by those of `tHi`.
inline __m128i Mix4(__m128i a, __m128i b, __m128i tLo, __m128i tHi) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(Mix16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), tLo),
                            Mix16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), tHi));
}

#endif

void BlendRow(uint32_t* dst, const uint32_t* src, int count, Tint tint) {
    int i = 0;
    const bool tinted = !tint.IsIdentity();
#if defined(__SSE2__)
    const __m128i t = TintLanes(tint);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (!tinted) {
            const __m128i alpha = _mm_and_si128(s, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // fully opaque
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) {
                continue;  // fully transparent
            }
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d, t, tinted));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t s = tinted ? ApplyTint(src[i], tint) : src[i];
        dst[i] = BlendOver(dst[i], s);
    }
}

void BlendRowSolid(uint32_t* dst, int count, uint32_t src) {
    if ((src >> 24) == 255) {
        std::fill(dst, dst + count, src);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(src));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d, s, false));
    }
#endif
    for (; i < count; ++i) {
        dst[i] = BlendOver(dst[i], src);
    }
}

// Bilinear sample of the picture at (u, v) in pixels, clamped to the source rectangle.
uint32_t SampleAt(const SDL_Surface& p, const SDL_Rect& src, float u, float v) {
    u -= 0.5f;
    v -= 0.5f;
    const float maxU = static_cast<float>(src.x + src.w - 1);
    const float maxV = static_cast<float>(src.y + src.h - 1);
    u = std::clamp(u, static_cast<float>(src.x), maxU);
    v = std::clamp(v, static_cast<float>(src.y), maxV);
    const int x0 = static_cast<int>(u);
    const int y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, src.x + src.w - 1);
    const int y1 = std::min(y0 + 1, src.y + src.h - 1);
    const auto fx = static_cast<uint32_t>((u - static_cast<float>(x0)) * 256.0f);
    const auto fy = static_cast<uint32_t>((v - static_cast<float>(y0)) * 256.0f);
    const uint32_t a = Row(p, y0, x0), b = Row(p, y0, x1), c = Row(p, y1, x0), d = Row(p, y1, x1);
    if ((a | b | c | d) == 0) {
        return 0;
    }
    return Mix(Mix(a, b, fx), Mix(c, d, fx), fy);
}

}  // namespace

uint32_t BlendOver(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 255) {
        return src;
    }
    if (sa == 0 && src == 0) {
        return dst;
    }
    const uint32_t keep = 255 - sa;
    return src + (ScalePair(dst & 0x00FF00FFu, keep) | (ScalePair((dst >> 8) & 0x00FF00FFu, keep) << 8));
}

uint32_t ApplyTint(uint32_t src, Tint tint) {
    if (tint.IsIdentity()) {
        return src;
    }
    const uint32_t a = tint.a;
    const auto channel = [&](int shift, uint32_t t) {
        const uint32_t c = (src >> shift) & 0xFF;
        return ((c * ((t * a + 127) / 255) + 127) / 255) << shift;
    };
    return channel(0, tint.b) | channel(8, tint.g) | channel(16, tint.r) | ((((src >> 24) * a + 127) / 255) << 24);
}

void Premultiply(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a != 255) {
                row[x] = (a << 24) | ScalePair(p & 0x00FF00FFu, a) | (ScalePair((p >> 8) & 0xFFu, a) << 8);
            }
        }
    }
}

void Unpremultiply(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                continue;
            }
            const auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
        }
    }
}

SDL_Rect PixelBounds(const Affine2D& toPixels, const Rect& r) {
    const Vector2 corners[4] = {toPixels.Apply({r.x, r.y}), toPixels.Apply({r.x + r.width, r.y}),
                                toPixels.Apply({r.x, r.y + r.height}), toPixels.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const int ix0 = static_cast<int>(std::floor(x0));
    const int iy0 = static_cast<int>(std::floor(y0));
    return {ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

SDL_Rect PixelCanvas::ClipBounds() const {
    SDL_Rect bounds{0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
    if (clip_) {
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&bounds, &*clip_, &clipped)) {
            return {0, 0, 0, 0};
        }
        bounds = clipped;
    }
    return bounds;
}

SDL_Rect PixelCanvas::Bounds() const {
    SDL_Rect bounds = ClipBounds();
    if (limit_) {
        SDL_Rect limited;
        if (!SDL_IntersectRect(&bounds, &*limit_, &limited)) {
            return {0, 0, 0, 0};
        }
        bounds = limited;
    }
    return bounds;
}

void PixelCanvas::Fill(const SDL_Rect& rect, uint32_t argb) {
    SDL_Rect area;
    const SDL_Rect bounds = Bounds();
    if (!target_ || !SDL_IntersectRect(&rect, &bounds, &area)) {
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
        std::fill(row + area.x, row + area.x + area.w, argb);
    }
}

void PixelCanvas::CopyFrom(const SDL_Surface& from, const SDL_Rect& rect) {
    if (!target_) {
        return;
    }
    const SDL_Rect bounds{0, 0, std::min(target_->w, from.w), std::min(target_->h, from.h)};
    SDL_Rect within, area;
    if (!SDL_IntersectRect(&rect, &bounds, &within)) {
        return;
    }
    if (!limit_) {
        area = within;
    } else if (!SDL_IntersectRect(&within, &*limit_, &area)) {
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from.pixels) + y * from.pitch) + area.x, area.w,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch) + area.x);
    }
}

void PixelCanvas::DrawSolid(const Affine2D& m, Rect local, uint32_t color) {
    if (!target_ || (color >> 24) == 0 || local.width <= 0.0f || local.height <= 0.0f) {
        return;
    }
    if (m.b != 0.0f || m.c != 0.0f) {
        // Turned: sample a one-pixel picture of the colour.
        uint32_t pixel = color;
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormatFrom(&pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
        if (one) {
            Sample(*one, {0, 0, 1, 1}, m, local, Tint{});
            SDL_FreeSurface(one);
        }
        return;
    }
    const Vector2 a = m.Apply({local.x, local.y});
    const Vector2 b = m.Apply({local.x + local.width, local.y + local.height});
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    const SDL_Rect placed{x0, y0, x1 - x0, y1 - y0};
    const SDL_Rect bounds = Bounds();
    SDL_Rect area;
    if (!SDL_IntersectRect(&placed, &bounds, &area)) {
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
        BlendRowSolid(row + area.x, area.w, color);
    }
}

void PixelCanvas::Copy(const SDL_Surface& picture, const SDL_Rect& source, int x, int y, Tint tint) {
    const SDL_Rect placed{x, y, source.w, source.h};
    const SDL_Rect bounds = Bounds();
    SDL_Rect area;
    if (!SDL_IntersectRect(&placed, &bounds, &area)) {
        return;
    }
    const int sx = source.x + (area.x - x);
    const int sy = source.y + (area.y - y);
    for (int row = 0; row < area.h; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + (area.y + row) * target_->pitch) + area.x;
        const auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) + (sy + row) * picture.pitch) + sx;
        BlendRow(dst, src, area.w, tint);
    }
}

void PixelCanvas::MixAcross(const uint32_t* sourceRow, std::vector<uint32_t>& out) const {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= columns_.size(); i += 4) {
        const SampleColumn* c = &columns_[i];
        // Gathered into registers one by one (a round trip through memory would stall the loads).
        const auto at = [&](int k, bool right) {
            return c[k].x0 < 0 ? 0 : static_cast<int>(sourceRow[right ? c[k].x1 : c[k].x0]);
        };
        const __m128i a = _mm_setr_epi32(at(0, false), at(1, false), at(2, false), at(3, false));
        const __m128i b = _mm_setr_epi32(at(0, true), at(1, true), at(2, true), at(3, true));
        const auto lanes = [](const SampleColumn& p, const SampleColumn& q) {
            const auto f = static_cast<short>(p.fx), g = static_cast<short>(q.fx);
            return _mm_setr_epi16(f, f, f, f, g, g, g, g);
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), Mix4(a, b, lanes(c[0], c[1]), lanes(c[2], c[3])));
    }
#endif
    for (; i < columns_.size(); ++i) {
        const SampleColumn& c = columns_[i];
        out[i] = c.x0 < 0 ? 0 : Mix(sourceRow[c.x0], sourceRow[c.x1], c.fx);
    }
}

void PixelCanvas::Sample(const SDL_Surface& picture, const SDL_Rect& source, const Affine2D& m, Rect local, Tint tint) {
    const Vector2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                                m.Apply({local.x, local.y + local.height}), m.Apply({local.x + local.width, local.y + local.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const SDL_Rect bounds = ClipBounds();
    const int left = std::max(bounds.x, static_cast<int>(std::floor(x0)));
    const int right = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(x1)));
    const int top = std::max(bounds.y, static_cast<int>(std::floor(y0)));
    const int bottom = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(y1)));
    if (left >= right || top >= bottom) {
        return;
    }
    // Rows and columns written; the steps still start at `left` and `top`.
    const SDL_Rect limit = Bounds();
    const int writeLeft = std::max(left, limit.x);
    const int writeRight = std::min(right, limit.x + limit.w);
    const int writeTop = std::max(top, limit.y);
    const int writeBottom = std::min(bottom, limit.y + limit.h);
    if (writeLeft >= writeRight || writeTop >= writeBottom) {
        return;
    }
    // Pixel centre -> picture coordinates, linear in x and y.
    const Affine2D inv = m.Inverse();
    const float su = static_cast<float>(source.w) / local.width;
    const float sv = static_cast<float>(source.h) / local.height;
    const float uX = inv.a * su, vX = -inv.b * sv;  // change per pixel step in x
    const float uY = inv.c * su, vY = -inv.d * sv;  // change per pixel step in y
    const Vector2 origin = inv.Apply({static_cast<float>(left) + 0.5f, static_cast<float>(top) + 0.5f});
    const float u0 = static_cast<float>(source.x) + (origin.x - local.x) * su;
    const float v0 = static_cast<float>(source.y) + (local.y + local.height - origin.y) * sv;
    const float uMin = static_cast<float>(source.x), uMax = static_cast<float>(source.x + source.w);
    const float vMin = static_cast<float>(source.y), vMax = static_cast<float>(source.y + source.h);
    if (m.b == 0.0f && m.c == 0.0f) {
        // Upright: each column samples the same source columns on every row, so they are worked
        // out once (with the same arithmetic as below, so the pixels are the same).
        columns_.clear();
        float u = u0;
        const float maxU = static_cast<float>(source.x + source.w - 1);
        for (int x = left; x < writeRight; ++x, u += uX) {
            if (x < writeLeft) {
                continue;
            }
            if (u < uMin || u >= uMax) {
                columns_.push_back({-1, -1, 0});
                continue;
            }
            const float cu = std::clamp(u - 0.5f, static_cast<float>(source.x), maxU);
            const int sx = static_cast<int>(cu);
            columns_.push_back({sx, std::min(sx + 1, source.x + source.w - 1), static_cast<uint32_t>((cu - static_cast<float>(sx)) * 256.0f)});
        }
        // Each source row is mixed across once, into one of two rows kept while the rows drawn
        // still fall between it and the next; a row drawn mixes those two. The sums are those of
        // Mix(Mix(a, b, fx), Mix(d, e, fx), fy), so the pixels are the same as sampling each alone.
        for (auto& mixed : mixedRows_) {
            mixed.row = -1;
            mixed.pixels.resize(columns_.size());
        }
        const auto mixedRow = [&](int sy, const MixedRow* keep) -> const std::vector<uint32_t>& {
            for (const MixedRow& mixed : mixedRows_) {
                if (mixed.row == sy) {
                    return mixed.pixels;
                }
            }
            MixedRow& out = &mixedRows_[0] == keep ? mixedRows_[1] : mixedRows_[0];
            out.row = sy;
            MixAcross(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) + sy * picture.pitch), out.pixels);
            return out.pixels;
        };
        const float maxV = static_cast<float>(source.y + source.h - 1);
        const bool tinted = !tint.IsIdentity();
#if defined(__SSE2__)
        const __m128i tintLanes = TintLanes(tint);
        const __m128i zero = _mm_setzero_si128();
#endif
        for (int y = writeTop; y < writeBottom; ++y) {
            const float v = v0 + vY * static_cast<float>(y - top);
            if (v < vMin || v >= vMax) {
                continue;
            }
            const float cv = std::clamp(v - 0.5f, static_cast<float>(source.y), maxV);
            const int sy0 = static_cast<int>(cv);
            const int sy1 = std::min(sy0 + 1, source.y + source.h - 1);
            const auto fy = static_cast<uint32_t>((cv - static_cast<float>(sy0)) * 256.0f);
            const std::vector<uint32_t>& upper = mixedRow(sy0, nullptr);
            const MixedRow* kept = mixedRows_[0].row == sy0 ? &mixedRows_[0] : &mixedRows_[1];
            const std::vector<uint32_t>& lower = mixedRow(sy1, kept);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch) + writeLeft;
            size_t i = 0;
#if defined(__SSE2__)
            const __m128i fy16 = _mm_set1_epi16(static_cast<short>(fy));
            for (; i + 4 <= columns_.size(); i += 4) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper.data() + i));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower.data() + i));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) == 0xFFFF) {
                    continue;  // all clear: nothing to lay over
                }
                const __m128i px = Mix4(a, b, fy16, fy16);
                auto* out = reinterpret_cast<__m128i*>(row + i);
                _mm_storeu_si128(out, Over4(px, _mm_loadu_si128(out), tintLanes, tinted));
            }
#endif
            for (; i < columns_.size(); ++i) {
                if ((upper[i] | lower[i]) == 0) {
                    continue;  // all clear, or outside the picture: nothing to lay over
                }
                const uint32_t px = Mix(upper[i], lower[i], fy);
                row[i] = BlendOver(row[i], tinted ? ApplyTint(px, tint) : px);
            }
        }
        return;
    }
    for (int y = writeTop; y < writeBottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
        float u = u0 + uY * static_cast<float>(y - top);
        float v = v0 + vY * static_cast<float>(y - top);
        for (int x = left; x < writeRight; ++x, u += uX, v += vX) {
            if (x < writeLeft || u < uMin || u >= uMax || v < vMin || v >= vMax) {
                continue;
            }
            const uint32_t px = SampleAt(picture, source, u, v);
            if (px == 0) {
                continue;  // all clear: nothing to lay over
            }
            row[x] = BlendOver(row[x], ApplyTint(px, tint));
        }
    }
}

void PixelCanvas::Draw(const SDL_Surface& picture, const SDL_Rect& source, const Affine2D& m, Rect local, Tint tint) {
    if (!target_ || local.width <= 0.0f || local.height <= 0.0f || source.w <= 0 || source.h <= 0 || tint.a == 0) {
        return;
    }
    if (IsStraightCopy(source, m, local)) {
        const Vector2 topLeft = m.Apply({local.x, local.y + local.height});
        Copy(picture, source, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), tint);
        return;
    }
    Sample(picture, source, m, local, tint);
}

bool PixelCanvas::IsStraightCopy(const SDL_Rect& source, const Affine2D& m, Rect local) {
    if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d >= 0.0f) {
        return false;
    }
    const float w = local.width * m.a;
    const float h = -local.height * m.d;
    return std::fabs(w - static_cast<float>(source.w)) < 0.51f && std::fabs(h - static_cast<float>(source.h)) < 0.51f;
}

void PixelCanvas::DrawAt(const SDL_Surface& picture, int x, int y, Tint tint) {
    if (!target_ || tint.a == 0 || picture.w <= 0 || picture.h <= 0) {
        return;
    }
    Copy(picture, {0, 0, picture.w, picture.h}, x, y, tint);
}

}  // namespace sdl
