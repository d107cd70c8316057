#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "dictionary_builder/LanguageProfile.h"

namespace words {

// A word-list entry that the game can use: five letters in lower case, each typeable.
struct AcceptedWord {
    std::u32string word;     // as spelt, accents kept
    std::u32string typed;    // as typed on the language's keyboard
    bool hasAccent = false;  // a letter with a combining mark under NFD
};

// Decides which word-list entries become dictionary words.
class WordFilter {
public:
    static constexpr size_t WORD_LENGTH = 5;

    // None for entries that are not exactly five letters (code points, not bytes), that hold
    // anything but letters (apostrophes, hyphens, digits, spaces), that the list marks as names
    // by a capital (under the language's capital policy), or that hold a letter the language's
    // keyboard cannot type.
    static std::optional<AcceptedWord> Accept(std::string_view entry, const LanguageProfile& profile);
};

} // namespace words
