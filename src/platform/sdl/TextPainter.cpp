/*
 * Draws a text widget into one ARGB surface and works out where that surface sits in the widget's
 * box. Paint picks a size through FittedSize, lays the text out in pixels, composites the outline
 * and then the letters with straight alpha, and premultiplies at the end. Text of a single colour
 * without an outline is drawn white to be tinted later; otherwise the colours go into the pixels.
 * Key has to follow the same choices, since two texts with equal keys are taken to have the same
 * picture.
 */
#include "platform/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Text.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PixelCanvas.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/TextLayout.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Text;
using engine::TextAnchor;

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// At least 1, so that a small scale never asks for a font of size 0. Size 18 at 1.5 pixels per
// unit is 27.
int PixelSize(int size, float pixelsPerUnit) { return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit))); }

// 0 means no outline. An enabled one is at least a pixel wide, so a width of 0.2 at scale 1 gives
// 1 rather than vanishing; whether there is an outline therefore does not depend on the scale.
int OutlinePixels(const Text& text, float pixelsPerUnit) {
    if (!text.OutlineEnabled() || text.OutlineWidth() <= 0.0f) {
        return 0;
    }
    return std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * pixelsPerUnit)));
}

// One tint over the whole picture cannot colour letters and outline, or differently coloured runs,
// separately; such texts need their colours in the pixels.
bool Baked(const Text& text, const std::vector<TextRun>& runs) {
    if (OutlinePixels(text, 1.0f) > 0) {
        return true;
    }
    return std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return r.color.has_value(); });
}

// The function keeps the bare font pointers, so both fonts must stay open for as long as it is
// used.
MeasureText MeasureWith(TTF_Font* font, TTF_Font* fallback) {
    return [font, fallback](std::string_view s) { return RunsWidth(font, fallback, s); };
}

// Spacing stretches only the steps between lines, not the first line: height 30, line skip 32 and
// spacing 1 make 94 for three lines.
float BlockHeight(TTF_Font* font, size_t lines, float spacing) {
    const float n = static_cast<float>(std::max<size_t>(1, lines));
    return static_cast<float>(TTF_FontHeight(font)) + (n - 1.0f) * static_cast<float>(TTF_FontLineSkip(font)) * spacing;
}

// Straight-alpha "over": src drawn on top of dst at (x, y).
void Composite(const SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) {
            continue;
        }
        const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            const uint32_t s = srow[sx];
            const uint32_t sa = s >> 24;
            if (dx < 0 || dx >= dst->w || sa == 0) {
                continue;
            }
            const uint32_t d = drow[dx];
            const uint32_t da = d >> 24;
            // Nothing to mix when src is opaque or dst is empty. Past this point sa is above 0, so
            // the division by oa below is sound.
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            const uint32_t keep = da * (255 - sa) / 255;  // what shows of dst
            const uint32_t oa = sa + keep;
            // Each channel is weighted by its share of the result's alpha. Source 200 at alpha 128
            // over an opaque 100: keep is 127, oa 255, and the channel (200 * 128 + 100 * 127) /
            // 255 = 150.
            auto mix = [&](int shift) {
                return ((((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * keep) / oa) << shift;
            };
            drow[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

// SDL_ttf draws glyphs opaque whatever the colour's alpha: a piece whose colour tag is see-through
// (a letter not yet revealed) gets its alpha here, outline included.
void ScaleAlpha(SDL_Surface* surface, float alpha) {
    if (alpha >= 1.0f) {
        return;
    }
    const uint32_t scale = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t a = (row[x] >> 24) * scale / 255;
            // The colour bits stay as they are because alpha is still straight here; Premultiply
            // comes after all compositing.
            row[x] = (a << 24) | (row[x] & 0x00FFFFFF);
        }
    }
}

// Takes over `rendered` and frees it even if the conversion fails; null when either step gave
// nothing.
SurfacePtr Argb(SDL_Surface* rendered) {
    if (!rendered) {
        return nullptr;
    }
    SurfacePtr out(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(rendered);
    return out;
}

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Lays out just as Paint does, so a size accepted here wraps the same way when drawn. A split word
// counts as not fitting, half a pixel of excess is let through, and the outline is not counted.
bool Fits(TTF_Font* font, TTF_Font* fallback, const Text& text, const std::vector<TextRun>& runs, engine::Vector2 boxPx) {
    const TextBlock block = LayoutText(runs, text.Wrap() ? boxPx.x : 0.0f, MeasureWith(font, fallback));
    return !block.brokeWords && block.width <= boxPx.x + 0.5f &&
           BlockHeight(font, block.lines.size(), text.LineSpacing()) <= boxPx.y + 0.5f;
}

}  // namespace

std::string TextPainter::Key(const Text& t, engine::Vector2 box, float ppu) {
    const Color c = t.GetColor();
    const Color o = t.OutlineColor();
    std::string key = t.Font();
    // The box and scale are rounded, so tiny changes in them keep the same key. The best-fit
    // limits are 0 when best fit is off and they have no effect.
    key += '|' + std::to_string(t.FontSize()) + '|' + std::to_string(t.BestFit() ? t.BestFitMinSize() : 0) + '|' +
           std::to_string(t.BestFit() ? t.BestFitMaxSize() : 0) + '|' + std::to_string(static_cast<int>(t.Alignment())) +
           (t.Wrap() ? "w" : "n") + (t.RichText() ? "r" : "p") + '|' + std::to_string(std::lround(t.LineSpacing() * 1000.0f)) + '|' +
           std::to_string(std::lround(box.x * ppu)) + 'x' + std::to_string(std::lround(box.y * ppu)) + '|' +
           std::to_string(std::lround(ppu * 1000.0f)) + '|' + std::to_string(OutlinePixels(t, ppu));
    // Colours go into the key whenever they might be baked into the pixels.
    if (OutlinePixels(t, 1.0f) > 0 || (t.RichText() && t.GetText().find("<color") != std::string::npos)) {
        const SDL_Color sc = ToSdl(c);
        const SDL_Color so = ToSdl(o);
        key += '|' + std::to_string(sc.r) + ',' + std::to_string(sc.g) + ',' + std::to_string(sc.b) + '|' +
               std::to_string(so.r) + ',' + std::to_string(so.g) + ',' + std::to_string(so.b) + ',' + std::to_string(so.a);
    }
    // The text comes last so that a '|' inside it cannot be mistaken for the start of another
    // field.
    key += '|';
    key += t.GetText();
    return key;
}

// Returns a size in reference units, not pixels. The halving relies on every size below a fitting
// one fitting too.
int TextPainter::FittedSize(const Text& text, engine::Vector2 box, float ppu) {
    if (!text.BestFit()) {
        return text.FontSize();
    }
    const auto runs = ParseRichText(text.GetText(), text.RichText());
    const engine::Vector2 boxPx{box.x * ppu, box.y * ppu};
    int lo = std::max(1, text.BestFitMinSize());
    int hi = std::max(lo, text.BestFitMaxSize());
    // The largest size that fits; the minimum when none does.
    while (lo < hi) {
        // Rounded up, or lo = 10 and hi = 11 would try 10 for ever. From 10 to 20 with 16 the
        // largest that fits, it tries 15, 18, 16 and 17. A font that cannot be had counts as too
        // large.
        const int mid = (lo + hi + 1) / 2;
        TTF_Font* font = fonts_.Get(text.Font(), PixelSize(mid, ppu));
        if (font && Fits(font, fonts_.FallbackFor(text.Font(), PixelSize(mid, ppu), 0, text.GetText()), text, runs, boxPx)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

PaintedText TextPainter::Paint(const Text& text, engine::Vector2 box, float ppu) {
    PaintedText out;
    if (text.GetText().empty()) {
        return out;
    }
    const int px = PixelSize(FittedSize(text, box, ppu), ppu);
    TTF_Font* font = fonts_.Get(text.Font(), px);
    const int outline = OutlinePixels(text, ppu);
    TTF_Font* outlineFont = outline > 0 ? fonts_.Get(text.Font(), px, outline) : nullptr;
    if (!font) {
        return out;
    }
    TTF_Font* fallback = fonts_.FallbackFor(text.Font(), px, 0, text.GetText());
    TTF_Font* outlineFallback = outlineFont ? fonts_.FallbackFor(text.Font(), px, outline, text.GetText()) : nullptr;
    const auto runs = ParseRichText(text.GetText(), text.RichText());
    out.colorsBaked = Baked(text, runs);
    const engine::Vector2 boxPx{box.x * ppu, box.y * ppu};
    const TextBlock block = LayoutText(runs, text.Wrap() ? boxPx.x : 0.0f, MeasureWith(font, fallback));
    const float lineStep = static_cast<float>(TTF_FontLineSkip(font)) * text.LineSpacing();
    // Room for the outline on both sides and one spare pixel: a block 100.3 wide with an outline
    // of 2 gives 101 + 4 + 1 = 106.
    const int width = static_cast<int>(std::ceil(block.width)) + 2 * outline + 1;
    const int height = static_cast<int>(std::ceil(BlockHeight(font, block.lines.size(), text.LineSpacing()))) + 2 * outline;
    if (block.width <= 0.0f) {
        return out;
    }
    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) {
        return out;
    }
    SDL_memset(out.surface->pixels, 0, static_cast<size_t>(out.surface->pitch) * static_cast<size_t>(height));
    // The text's own alpha is left out of the pixels, as it is out of Key, so a fading text can
    // keep one picture. Alpha from a colour tag is put in by ScaleAlpha.
    const Color base = out.colorsBaked ? text.GetColor().WithAlpha(1.0f) : engine::Color::White();
    const SDL_Color outlineColor = ToSdl(text.OutlineColor());
    // All outlines go down before any letter, so no outline covers a neighbouring letter. Without
    // an outline font only the letters are drawn.
    for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const TextLine& line = block.lines[i];
            // Shifts the line by none, half or all of the free room: a line of 60 in a block of
            // 100 starts at 0, 20 or 40.
            const float lineX = (block.width - line.width) * 0.5f * static_cast<float>(Column(text.Alignment()));
            const int y = static_cast<int>(std::lround(static_cast<float>(i) * lineStep));
            for (const LinePiece& piece : line.pieces) {
                const bool outlinePass = pass == 0;
                const SDL_Color color = outlinePass ? outlineColor : ToSdl(piece.color.value_or(base));
                TTF_Font* face = outlinePass ? outlineFont : font;
                TTF_Font* other = outlinePass ? outlineFallback : fallback;
                float runX = lineX + piece.x;
                for (const FontRun& run : SplitByGlyphs(face, other, piece.text)) {
                    // Placed as laid out: by the plain fonts' widths, on the face's baseline.
                    TTF_Font* plain = run.font == face ? font : fallback;
                    // run.text is a view with no terminating null of its own, which SDL_ttf needs.
                    const std::string letters(run.text);
                    SurfacePtr glyphs = Argb(TTF_RenderUTF8_Blended(run.font, letters.c_str(), color));
                    if (glyphs) {
                        ScaleAlpha(glyphs.get(), piece.color ? piece.color->a : 1.0f);
                        const int x = static_cast<int>(std::lround(runX));
                        // Brings a fallback run onto the main font's baseline: with ascents of 30
                        // and 26 it starts 4 pixels lower.
                        const int y0 = y + TTF_FontAscent(font) - TTF_FontAscent(plain);
                        // Outlined glyphs reach `outline` pixels further left and up than plain
                        // ones, so the letters move in by that much to sit in the middle of them.
                        Composite(glyphs.get(), out.surface.get(), outlinePass ? x : x + outline, outlinePass ? y0 : y0 + outline);
                    }
                    runX += RunsWidth(plain, nullptr, run.text);
                }
            }
        }
    }
    Premultiply(*out.surface);
    // Negative when the picture is larger than the box: 120 pixels in a box of 100 start at 0, -10
    // or -20 for left, centre and right.
    out.x = (boxPx.x - static_cast<float>(width)) * 0.5f * static_cast<float>(Column(text.Alignment()));
    out.y = (boxPx.y - static_cast<float>(height)) * 0.5f * static_cast<float>(Row(text.Alignment()));
    return out;
}

}  // namespace sdl
