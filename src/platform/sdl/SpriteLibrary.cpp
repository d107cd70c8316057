#include "platform/sdl/SpriteLibrary.h"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"
#include "platform/sdl/PixelCanvas.h"

namespace sdl {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr int64_t kKeepWarmPixels = 256 * 256;

SurfacePtr NewSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        engine::Log::Error(std::string("Could not make a surface for a sprite: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return surface;
}

// Weights of the source pixels under each output pixel along one axis: output pixel i covers
// [i * n / m, (i + 1) * n / m) of the source when shrinking; a bilinear pair when growing.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Tap> Taps(int n, int m) {
    std::vector<Tap> taps(static_cast<size_t>(m));
    const double scale = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        Tap& tap = taps[static_cast<size_t>(i)];
        if (scale >= 1.0) {
            const double lo = i * scale;
            const double hi = (i + 1) * scale;
            tap.first = static_cast<int>(std::floor(lo));
            const int last = std::min(n - 1, static_cast<int>(std::ceil(hi)) - 1);
            for (int j = tap.first; j <= last; ++j) {
                const double cover = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
                tap.weights.push_back(static_cast<float>(cover / scale));
            }
        } else {
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, n - 1.0);
            tap.first = std::min(static_cast<int>(centre), std::max(0, n - 2));
            const double t = centre - tap.first;
            tap.weights = n > 1 ? std::vector<float>{static_cast<float>(1.0 - t), static_cast<float>(t)} : std::vector<float>{1.0f};
        }
    }
    return taps;
}

// A channel's weighted sum, rounded to the nearest byte. Not std::lround: a library call per
// channel, which made it most of the resampling's time (in the browser's WebAssembly above all).
uint32_t ToByte(float v) {
    return v <= 0.0f ? 0u : v >= 255.0f ? 255u : static_cast<uint32_t>(v + 0.5f);
}

}  // namespace

SurfacePtr Resample(const SDL_Surface& source, int width, int height) {
    SurfacePtr out = NewSurface(width, height);
    if (!out || source.w <= 0 || source.h <= 0) {
        return out;
    }
    const std::vector<Tap> across = Taps(source.w, width);
    const std::vector<Tap> down = Taps(source.h, height);
    // Across first, into rows of floats (B, G, R, A), then down.
    std::vector<float> rows(static_cast<size_t>(source.h) * static_cast<size_t>(width) * 4);
    for (int y = 0; y < source.h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source.pixels) + y * source.pitch);
        float* dst = &rows[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const uint32_t p = src[tap.first + static_cast<int>(k)];
                for (int c = 0; c < 4; ++c) {
                    acc[c] += tap.weights[k] * static_cast<float>((p >> (8 * c)) & 0xFF);
                }
            }
            std::copy(acc, acc + 4, dst + x * 4);
        }
    }
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<size_t>(y)];
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p = &rows[(static_cast<size_t>(tap.first) + k) * static_cast<size_t>(width) * 4 + static_cast<size_t>(x) * 4];
                for (int c = 0; c < 4; ++c) {
                    acc[c] += tap.weights[k] * p[c];
                }
            }
            const uint32_t a = ToByte(acc[3]);
            uint32_t pixel = a << 24;
            for (int c = 0; c < 3; ++c) {
                // Premultiplied: no channel above its alpha.
                pixel |= std::min<uint32_t>(a, ToByte(acc[c])) << (8 * c);
            }
            dst[x] = pixel;
        }
    }
    return out;
}

namespace {

struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) {
            std::fclose(file);
        }
    }
};

void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// How the rows come out of libpng.
enum class PngRows {
    kArgb,  // 8-bit B, G, R, A bytes: ARGB8888 in memory on little-endian machines
    kRgb,   // 8-bit R, G, B bytes at the start of each row, widened to ARGB8888 afterwards
};

// The header, with the reading set up for one of the row layouts above whatever the file holds:
// the game's opaque pictures (plain 8-bit RGB) come as they are stored and are widened here,
// which is several times quicker than libpng's own filler; anything else comes as ARGB. Nothing
// here needs undoing after a longjmp.
bool ReadPngHeader(PngFile& in, png_uint_32& width, png_uint_32& height, bool& alpha, PngRows& layout) {
    if (setjmp(png_jmpbuf(in.png))) {
        return false;
    }
    png_init_io(in.png, in.file);
#ifdef PNG_IGNORE_ADLER32
    // The game's own pictures, made by its build: the zlib checksum of every picture is not worth
    // the time it takes (the chunks' CRCs are still checked).
    png_set_option(in.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(in.png, in.info);
    width = png_get_image_width(in.png, in.info);
    height = png_get_image_height(in.png, in.info);
    alpha = (png_get_color_type(in.png, in.info) & PNG_COLOR_MASK_ALPHA) != 0 ||
            png_get_valid(in.png, in.info, PNG_INFO_tRNS) != 0;
    const bool plainRgb = png_get_color_type(in.png, in.info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(in.png, in.info) == 8 &&
                          png_get_interlace_type(in.png, in.info) == PNG_INTERLACE_NONE && !alpha;
    layout = plainRgb ? PngRows::kRgb : PngRows::kArgb;
    if (!plainRgb) {
        png_set_expand(in.png);
        png_set_strip_16(in.png);
        png_set_gray_to_rgb(in.png);
        png_set_bgr(in.png);
        png_set_filler(in.png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(in.png);
    }
    png_read_update_info(in.png, in.info);
    return true;
}

bool ReadPngRows(PngFile& in, png_bytepp rows) {
    if (setjmp(png_jmpbuf(in.png))) {
        return false;
    }
    png_read_image(in.png, rows);
    png_read_end(in.png, nullptr);
    return true;
}

// R, G, B bytes at the start of each row widened in place to opaque ARGB8888, from the row's end
// so that nothing is overwritten before it is read.
void WidenRgbRows(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* bytes = static_cast<uint8_t*>(surface.pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch);
        auto* argb = reinterpret_cast<uint32_t*>(bytes);
        for (int x = surface.w - 1; x >= 0; --x) {
            // Four bytes read at once: R, G, B and one more that the row (4 bytes a pixel) has room for.
            uint32_t v;
            std::memcpy(&v, bytes + 3 * x, sizeof v);
            argb[x] = 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
        }
    }
}

}  // namespace

SurfacePtr ReadPng(const std::string& path, std::string& error) {
    PngFile in;
    in.file = std::fopen(path.c_str(), "rb");
    if (!in.file) {
        error = std::strerror(errno);
        return nullptr;
    }
    in.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    in.info = in.png ? png_create_info_struct(in.png) : nullptr;
    if (!in.info) {
        error = "out of memory";
        return nullptr;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool alpha = true;
    PngRows layout = PngRows::kArgb;
    if (!ReadPngHeader(in, width, height, alpha, layout)) {
        return nullptr;  // `error` says why
    }
    if (width == 0 || height == 0 || width > kMaxRasterSide || height > kMaxRasterSide) {
        error = "unexpected size";
        return nullptr;
    }
    SurfacePtr surface = NewSurface(static_cast<int>(width), static_cast<int>(height));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
    }
    if (!ReadPngRows(in, rows.data())) {
        return nullptr;
    }
    if (layout == PngRows::kRgb) {
        WidenRgbRows(*surface);
    }
    if (alpha) {
        Premultiply(*surface);  // an opaque picture is premultiplied as it is
    }
    return surface;
}

SpriteLibrary::SpriteLibrary(std::string spritesDir) : dir_(std::move(spritesDir)) {
    LoadIndex();
    LoadBorders();
}

SpriteLibrary::~SpriteLibrary() = default;

std::string SpriteLibrary::PathOf(const std::string& name, int width, int height) const {
    return dir_ + "/" + name + "@" + std::to_string(width) + "x" + std::to_string(height) + ".png";
}

namespace {

// The fields of one line of the index, split at spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > begin) {
            fields.push_back(line.substr(begin, i - begin));
        }
    }
    return fields;
}

template <typename T>
bool Whole(std::string_view field, T& out) {
    const char* last = field.data() + field.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) {
        read = engine::FloatFromChars(field.data(), last, out);
    } else {
        read = std::from_chars(field.data(), last, out);
    }
    return read.ec == std::errc() && read.ptr == last;
}

}  // namespace

// Read with plain C calls: the index is read before the window opens, on the way to the
// splash's first frame.
void SpriteLibrary::LoadIndex() {
    const std::string path = dir_ + "/art.txt";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        engine::Log::Error("No sprite index " + path + ": no sprite will be drawn");
        return;
    }
    std::string text;
    char block[8192];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, n);
    }
    std::fclose(file);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        const std::vector<std::string_view> fields = Fields(rest.substr(0, newline));
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        Entry entry;
        if (fields.size() < 3 || !Whole(fields[1], entry.size.x) || !Whole(fields[2], entry.size.y)) {
            continue;
        }
        for (size_t i = 3; i < fields.size(); ++i) {
            const size_t x = fields[i].find('x');
            Size s;
            if (x != std::string_view::npos && Whole(fields[i].substr(0, x), s.width) &&
                Whole(fields[i].substr(x + 1), s.height) && s.width > 0 && s.height > 0) {
                entry.pictures.push_back(s);
            }
        }
        std::sort(entry.pictures.begin(), entry.pictures.end(),
                  [](Size a, Size b) { return static_cast<int64_t>(a.width) * a.height < static_cast<int64_t>(b.width) * b.height; });
        entries_[std::string(fields[0])] = std::move(entry);
    }
}

void SpriteLibrary::LoadBorders() {
    const std::string path = dir_ + "/sprites.json";
    std::ifstream in(path);
    if (!in) {
        return;  // no borders anywhere
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Could not read sprite borders from " + path + ": not a JSON object");
        return;
    }
    for (const auto& [name, value] : doc.items()) {
        const auto border = value.is_object() ? value.find("border") : value.end();
        if (border == value.end() || !border->is_array() || border->size() != 4 || !(*border)[0].is_number()) {
            engine::Log::Error("Sprite borders of '" + name + "' in " + path + " need \"border\":[left,top,right,bottom]");
            continue;
        }
        borders_[name] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                          (*border)[3].get<float>()};
    }
}

SpriteLibrary::Entry* SpriteLibrary::Find(const std::string& name) {
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        entries_[name];  // remembered, so that it is reported once
        engine::Log::Error("Missing sprite '" + name + "': no " + dir_ + "/" + name + ".svg in the sprite index");
        return nullptr;
    }
    return found->second.pictures.empty() ? nullptr : &found->second;
}

bool SpriteLibrary::Has(const std::string& name) { return Find(name) != nullptr; }

engine::Vector2 SpriteLibrary::NativeSize(const std::string& name) {
    const Entry* entry = Find(name);
    return entry ? entry->size : engine::Vector2{};
}

SliceBorders SpriteLibrary::Borders(const std::string& name) const {
    const auto found = borders_.find(name);
    return found == borders_.end() ? SliceBorders{} : found->second;
}

void SpriteLibrary::DecodeAhead(const std::string& name, int width, int height) {
#ifdef __EMSCRIPTEN__
    // In the browser a thread comes from a small pool shared with the network work, and one that
    // has to wait for the page to start it would leave the first frame waiting for ever: the
    // first frame reads the picture itself.
    return;
#endif
    const Entry* entry = Find(name);
    if (!entry) {
        return;
    }
    for (const Size& s : entry->pictures) {
        if (s.width == width && s.height == height) {
            ahead_.emplace_back(PathOf(name, width, height), std::async(std::launch::async, [path = PathOf(name, width, height)] {
                Decoded out;
                out.pixels = ReadPng(path, out.error);
                return out;
            }));
            return;
        }
    }
}

SurfacePtr SpriteLibrary::Decode(const std::string& name, Size size) {
    ++loads_;
    std::string error;
    const std::string path = PathOf(name, size.width, size.height);
    SurfacePtr pixels;
    if (auto ahead = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a.first == path; });
        ahead != ahead_.end()) {
        Decoded decoded = ahead->second.get();
        ahead_.erase(ahead);
        pixels = std::move(decoded.pixels);
        error = std::move(decoded.error);
    } else {
        pixels = ReadPng(path, error);
    }
    if (!pixels) {
        engine::Log::Error("Could not read sprite picture " + path + ": " + error);
    }
    return pixels;
}

SurfacePtr SpriteLibrary::TakeReady(const std::string& name, Size size) {
    for (auto it = ready_.begin(); it != ready_.end(); ++it) {
        if (it->name == name && it->size.width == size.width && it->size.height == size.height) {
            // Small pictures stay for the sizes resampled from them; large ones move out.
            if (static_cast<int64_t>(size.width) * size.height <= kKeepWarmPixels) {
                SurfacePtr copy(SDL_DuplicateSurface(it->pixels.get()));
                if (copy) {
                    SDL_SetSurfaceBlendMode(copy.get(), SDL_BLENDMODE_NONE);
                    return copy;
                }
            }
            SurfacePtr pixels = std::move(it->pixels);
            ready_.erase(it);
            return pixels;
        }
    }
    return nullptr;
}

const SDL_Surface* SpriteLibrary::PeekReady(const std::string& name, Size size) const {
    for (const Ready& r : ready_) {
        if (r.name == name && r.size.width == size.width && r.size.height == size.height) {
            return r.pixels.get();
        }
    }
    return nullptr;
}

SurfacePtr SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
    Entry* entry = Find(name);
    if (!entry || width <= 0 || height <= 0) {
        return nullptr;
    }
    width = std::min(width, kMaxRasterSide);
    height = std::min(height, kMaxRasterSide);
    for (const Size& s : entry->pictures) {
        if (s.width == width && s.height == height) {
            drawn_.insert(PathOf(name, width, height));
            SurfacePtr ready = TakeReady(name, s);
            return ready ? std::move(ready) : Decode(name, s);
        }
    }
    // Another size: from the smallest picture at least as large (or the largest there is),
    // warmed or read now.
    const Size* from = &entry->pictures.back();
    for (const Size& s : entry->pictures) {
        if (s.width >= width && s.height >= height) {
            from = &s;
            break;
        }
    }
    if (const SDL_Surface* ready = PeekReady(name, *from)) {
        return Resample(*ready, width, height);
    }
    SurfacePtr source = Decode(name, *from);
    return source ? Resample(*source, width, height) : nullptr;
}

const SpriteLibrary::Size& SpriteLibrary::MainPicture(const Entry& entry, float pixelsPerUnit) {
    const double w = entry.size.x * pixelsPerUnit;
    const double h = entry.size.y * pixelsPerUnit;
    for (const Size& s : entry.pictures) {
        if (s.width >= std::lround(w) && s.height >= std::lround(h)) {
            return s;
        }
    }
    return entry.pictures.back();
}

bool SpriteLibrary::OnRequestOnly(const std::string& name) const {
    const auto begins = [&name](const std::string& prefix) { return name.compare(0, prefix.size(), prefix) == 0; };
    return std::any_of(onRequest_.begin(), onRequest_.end(), begins) &&
           std::find(requested_.begin(), requested_.end(), name) == requested_.end();
}

void SpriteLibrary::WarmAlso(const std::string& name) {
    if (std::find(requested_.begin(), requested_.end(), name) != requested_.end()) {
        return;
    }
    requested_.push_back(name);
    const Entry* entry = Find(name);
    if (warmScale_ > 0.0f && entry && !entry->pictures.empty()) {
        warmQueue_.emplace_back(name, MainPicture(*entry, warmScale_));  // taken from the back: next
    }
}

int64_t SpriteLibrary::NextWarmPixels() const {
    return warmQueue_.empty() ? 0 : static_cast<int64_t>(warmQueue_.back().second.width) * warmQueue_.back().second.height;
}

void SpriteLibrary::QueueWarm(float pixelsPerUnit, int64_t pixelBudget) {
    warmQueue_.clear();
    warmScale_ = pixelsPerUnit;
    std::vector<std::pair<std::string, Size>> first;  // what each sprite is drawn from at this scale
    std::vector<std::pair<std::string, Size>> smaller;
    for (const auto& [name, entry] : entries_) {
        if (entry.pictures.empty() || OnRequestOnly(name)) {
            continue;
        }
        const double w = entry.size.x * pixelsPerUnit;
        const Size* main = &MainPicture(entry, pixelsPerUnit);
        first.emplace_back(name, *main);
        for (const Size& s : entry.pictures) {
            if (&s != main && s.width <= w * 1.01 + 0.5) {
                smaller.emplace_back(name, s);
            }
        }
    }
    const auto area = [](const std::pair<std::string, Size>& p) { return static_cast<int64_t>(p.second.width) * p.second.height; };
    const auto byArea = [&](const auto& a, const auto& b) { return area(a) != area(b) ? area(a) < area(b) : a.first < b.first; };
    std::sort(first.begin(), first.end(), byArea);
    std::sort(smaller.begin(), smaller.end(), byArea);
    int64_t pixels = 0;
    for (const auto* list : {&first, &smaller}) {
        for (const auto& item : *list) {
            if (pixels + area(item) > pixelBudget) {
                continue;
            }
            pixels += area(item);
            warmQueue_.push_back(item);
        }
    }
    std::reverse(warmQueue_.begin(), warmQueue_.end());  // taken from the back: small ones first
}

bool SpriteLibrary::Warm(int count) {
    while (count-- > 0 && !warmQueue_.empty()) {
        auto [name, size] = std::move(warmQueue_.back());
        warmQueue_.pop_back();
        // A picture already given out at its own size is kept by whoever drew it (the splash's
        // background, decoded on a thread of its own for the first frame): decoding it again
        // would only hold a second copy.
        if (PeekReady(name, size) || drawn_.count(PathOf(name, size.width, size.height)) != 0) {
            continue;
        }
        if (SurfacePtr pixels = Decode(name, size)) {
            ready_.push_back({name, size, std::move(pixels)});
        }
    }
    return !warmQueue_.empty();
}

int64_t SpriteLibrary::ReleaseWarmed(const std::string& prefix) {
    int64_t released = 0;
    std::erase_if(ready_, [&](Ready& r) {
        if (!r.name.starts_with(prefix)) {
            return false;
        }
        released += static_cast<int64_t>(r.size.width) * r.size.height;
        released_.emplace_back(std::move(r.name), r.size);
        return true;
    });
    return released;
}

void SpriteLibrary::WarmAgain(const std::string& prefix) {
    std::erase_if(released_, [&](auto& item) {
        if (!item.first.starts_with(prefix)) {
            return false;
        }
        warmQueue_.push_back(std::move(item));  // taken from the back: next
        return true;
    });
}

int64_t SpriteLibrary::WarmedPixels() const {
    int64_t pixels = 0;
    for (const Ready& r : ready_) {
        pixels += static_cast<int64_t>(r.size.width) * r.size.height;
    }
    return pixels;
}

std::vector<std::string> SpriteLibrary::Available() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) {
        if (!entry.pictures.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace sdl
