#include "platform/sdl/FontLibrary.h"

#include <utf8proc.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/TextLayout.h"

namespace sdl {

constexpr int kMaxPixelSize = 1024;

std::vector<std::string> SystemFontDirs() {
    std::vector<std::string> dirs;
    const std::string_view list = QUILLET_SYSTEM_FONT_DIRS;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            dirs.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return dirs;
}

std::string FindFontFile(const std::vector<std::string>& dirs, const std::string& name) {
    std::error_code ec;
    for (const std::string& dir : dirs) {
        const std::filesystem::path path = std::filesystem::path(dir) / (name + ".ttf");
        if (std::filesystem::is_regular_file(path, ec)) {
            return path.string();
        }
    }
    return "";
}

std::string JoinFolders(const std::vector<std::string>& dirs) {
    std::string joined;
    for (const std::string& dir : dirs) {
        joined += (joined.empty() ? "" : ", ") + dir;
    }
    return joined;
}

std::vector<FontRun> SplitByGlyphs(TTF_Font* face, TTF_Font* fallback, std::string_view s) {
    std::vector<FontRun> runs;
    if (!fallback || fallback == face) {
        runs.push_back({s, face});
        return runs;
    }
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    size_t start = 0;
    TTF_Font* current = face;
    for (size_t i = 0; i < s.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
        const size_t length = n > 0 ? static_cast<size_t>(n) : 1;
        TTF_Font* font = face;
        if (n > 0 && !TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp)) &&
            TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(cp))) {
            font = fallback;
        }
        if (font != current && i > start) {
            runs.push_back({s.substr(start, i - start), current});
            start = i;
        }
        current = font;
        i += length;
    }
    if (start < s.size() || runs.empty()) {
        runs.push_back({s.substr(start), current});
    }
    return runs;
}

float RunsWidth(TTF_Font* face, TTF_Font* fallback, std::string_view s) {
    float width = 0.0f;
    for (const FontRun& run : SplitByGlyphs(face, fallback, s)) {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(run.font, std::string(run.text).c_str(), &w, &h);
        width += static_cast<float>(w);
    }
    return width;
}

FontLibrary::FontLibrary(std::string fontsDir) : FontLibrary([&] {
    std::vector<std::string> dirs{std::move(fontsDir)};
    for (std::string& dir : SystemFontDirs()) {
        dirs.push_back(std::move(dir));
    }
    return dirs;
}()) {}

FontLibrary::FontLibrary(std::vector<std::string> dirs) : dirs_(std::move(dirs)) {
    initialised_ = TTF_Init() == 0;
    ready_ = initialised_;
    if (!ready_) {
        engine::Log::Error(std::string("The text engine did not start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, open] : fonts_) {
        TTF_CloseFont(open.font);
    }
    if (initialised_) {
        TTF_Quit();
    }
}

const std::vector<uint8_t>& FontLibrary::Bytes(const std::string& name, const std::string& path) {
    auto [entry, added] = bytes_.try_emplace(path);
    if (added) {
        ++fileReads_;
        if (warm_) {
            engine::Log::Info("Font '" + name + "' read after start-up");
        }
        size_t size = 0;
        if (void* data = SDL_LoadFile(path.c_str(), &size)) {
            const auto* begin = static_cast<const uint8_t*>(data);
            entry->second.assign(begin, begin + size);
            SDL_free(data);
        } else {
            TTF_SetError("%s", SDL_GetError());
        }
    }
    return entry->second;
}

TTF_Font* FontLibrary::Open(const std::string& name, const std::string& path, int pixelSize, int outline) {
    const auto key = std::make_tuple(name, pixelSize, outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        found->second.used = ++uses_;
        return found->second.font;
    }
    const std::vector<uint8_t>& bytes = Bytes(name, path);
    TTF_Font* font = bytes.empty() ? nullptr
                                   : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font) {
        engine::Log::Error("Cannot open font " + path + ": " + TTF_GetError());
        files_[name].clear();  // not asked again
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    if (fonts_.size() >= kOpenFonts) {
        const auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    ++opens_;
    fonts_[key] = OpenFont{font, ++uses_};
    return font;
}

TTF_Font* FontLibrary::Get(const std::string& requested, int pixelSize, int outline) {
    if (!ready_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The font asked for, else the default face, else the fallback face.
    for (const std::string& name : {requested, std::string(kDefaultFont), std::string(kFallbackFont)}) {
        auto file = files_.find(name);
        if (file == files_.end()) {
            file = files_.emplace(name, PathOf(name)).first;
            if (file->second.empty()) {
                engine::Log::Error("Missing font '" + name + "': no file " + name + ".ttf in " + JoinFolders(dirs_));
            }
        }
        if (file->second.empty()) {
            continue;
        }
        if (TTF_Font* font = Open(name, file->second, pixelSize, outline)) {
            return font;
        }
    }
    ready_ = false;  // nothing to draw text with: say so once
    engine::Log::Error("No font to draw text with");
    return nullptr;
}

TTF_Font* FontLibrary::FallbackFor(const std::string& name, int pixelSize, int outline) {
    TTF_Font* face = Get(name, pixelSize, outline);
    TTF_Font* fallback = name == kFallbackFont ? nullptr : Get(kFallbackFont, pixelSize, outline);
    return fallback == face ? nullptr : fallback;
}

TTF_Font* FontLibrary::FallbackFor(const std::string& name, int pixelSize, int outline, std::string_view text) {
    TTF_Font* face = Get(name, pixelSize, outline);
    if (!face) {
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (size_t i = 0; i < text.size();) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
        if (n > 0 && !TTF_GlyphIsProvided32(face, static_cast<Uint32>(cp))) {
            return FallbackFor(name, pixelSize, outline);
        }
        i += n > 0 ? static_cast<size_t>(n) : 1;
    }
    return nullptr;
}

engine::Vector2 FontLibrary::PreferredSize(const engine::Text& text) {
    TTF_Font* font = Get(text.Font(), text.FontSize());
    if (!font) {
        return {};
    }
    TTF_Font* fallback = FallbackFor(text.Font(), text.FontSize(), 0, text.GetText());
    const auto measure = [font, fallback](std::string_view s) { return RunsWidth(font, fallback, s); };
    const TextBlock block = LayoutText(ParseRichText(text.GetText(), text.RichText()), 0.0f, measure);
    const float lines = static_cast<float>(std::max<size_t>(1, block.lines.size()));
    const float height = static_cast<float>(TTF_FontHeight(font)) +
                         (lines - 1.0f) * static_cast<float>(TTF_FontLineSkip(font)) * text.LineSpacing();
    return {block.width, height};
}

}  // namespace sdl
