#include "dictionary_builder/Unicode.h"

#include <cstdlib>

#include <utf8proc.h>

namespace words {

std::optional<std::u32string> Unicode::Decode(std::string_view text) {
    std::u32string out;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
        if (used <= 0 || codePoint < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char32_t>(codePoint));
        bytes += used;
        left -= used;
    }
    return out;
}

std::string Unicode::Encode(char32_t codePoint) {
    utf8proc_uint8_t buffer[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

std::string Unicode::Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t codePoint : codePoints) {
        out += Encode(codePoint);
    }
    return out;
}

char32_t Unicode::ToLower(char32_t codePoint) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t Unicode::ToUpper(char32_t codePoint) {
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

std::u32string Unicode::ToLower(std::u32string_view codePoints) {
    std::u32string out;
    out.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        out.push_back(ToLower(codePoint));
    }
    return out;
}

bool Unicode::IsLetter(char32_t codePoint) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

bool Unicode::IsUpper(char32_t codePoint) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT;
}

bool Unicode::HasAccent(std::u32string_view codePoints) {
    for (char32_t codePoint : codePoints) {
        utf8proc_int32_t parts[8];
        int lastBoundClass = 0;
        const auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(codePoint), parts, 8,
                                                   UTF8PROC_DECOMPOSE, &lastBoundClass);
        for (utf8proc_ssize_t i = 0; i < count && i < 8; ++i) {
            if (utf8proc_category(parts[i]) == UTF8PROC_CATEGORY_MN) {
                return true;
            }
        }
    }
    return false;
}

std::optional<std::string> Unicode::ComposeNfc(std::string_view text) {
    utf8proc_uint8_t* composed = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                     static_cast<utf8proc_ssize_t>(text.size()), &composed,
                                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (length < 0) {
        return std::nullopt;
    }
    std::string out(reinterpret_cast<const char*>(composed), static_cast<size_t>(length));
    std::free(composed);
    return out;
}

std::string Unicode::Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        out += Encode(static_cast<char32_t>(static_cast<unsigned char>(byte)));
    }
    return out;
}

} // namespace words
