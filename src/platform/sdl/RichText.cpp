#include "platform/sdl/RichText.h"

#include <cctype>

namespace sdl {
namespace {

enum class TagKind { kOpen, kClose };

struct Tag {
    size_t begin = 0;
    size_t end = 0;  // one past '>'
    TagKind kind = TagKind::kOpen;
    engine::Color color;
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// A colour tag starting at `at` (which holds '<'), or none.
std::optional<Tag> TagAt(std::string_view text, size_t at) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.begin = at;
    tag.end = close + 1;
    if (inner == "/color") {
        tag.kind = TagKind::kClose;
        return tag;
    }
    constexpr std::string_view kPrefix = "color=";
    if (inner.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    const auto color = ParseHexColor(Unquote(inner.substr(kPrefix.size())));
    if (!color) {
        return std::nullopt;
    }
    tag.color = *color;
    return tag;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<engine::Color>& color) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<engine::Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i + 1]);
        const int lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        Append(runs, text, std::nullopt);
        return runs;
    }
    std::vector<Tag> tags;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (auto tag = TagAt(text, at)) {
            tags.push_back(*tag);
            at = tag->end - 1;
        }
    }
    // Pair closing tags with the nearest open one before them.
    std::vector<size_t> open;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].kind == TagKind::kOpen) {
            open.push_back(i);
        } else if (!open.empty()) {
            tags[open.back()].matched = true;
            tags[i].matched = true;
            open.pop_back();
        }
    }
    std::vector<engine::Color> colors;
    size_t from = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) {
            continue;
        }
        Append(runs, text.substr(from, tag.begin - from), colors.empty() ? std::nullopt : std::optional(colors.back()));
        if (tag.kind == TagKind::kOpen) {
            colors.push_back(tag.color);
        } else {
            colors.pop_back();
        }
        from = tag.end;
    }
    Append(runs, text.substr(from), colors.empty() ? std::nullopt : std::optional(colors.back()));
    return runs;
}

}  // namespace sdl
