#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace words {

// Code-point helpers over utf8proc: a letter is one code point, case goes through Unicode's
// simple mappings, never through byte-wise toupper.
class Unicode {
public:
    // The code points of a UTF-8 text; none when the bytes are not valid UTF-8.
    static std::optional<std::u32string> Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static char32_t ToLower(char32_t codePoint);
    static char32_t ToUpper(char32_t codePoint);
    static std::u32string ToLower(std::u32string_view codePoints);
    static bool IsLetter(char32_t codePoint);
    static bool IsUpper(char32_t codePoint);

    // True when the canonical decomposition (NFD) holds a non-spacing mark: é, ñ, ä yes; ß no.
    static bool HasAccent(std::u32string_view codePoints);

    // The text in canonical composed form (NFC), so that e + U+0301 counts as one letter é.
    // None when the bytes are not valid UTF-8.
    static std::optional<std::string> ComposeNfc(std::string_view text);

    // ISO 8859-1 bytes as UTF-8 (each byte is the code point of the same number).
    static std::string Latin1ToUtf8(std::string_view bytes);
};

} // namespace words
