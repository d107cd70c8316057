#include "dictionary_builder/WordFilter.h"

#include "dictionary_builder/Unicode.h"

namespace words {

namespace {

std::string_view TrimLineEnd(std::string_view entry) {
    while (!entry.empty() && (entry.back() == '\r' || entry.back() == '\n' || entry.back() == ' ' ||
                              entry.back() == '\t')) {
        entry.remove_suffix(1);
    }
    return entry;
}

bool CapitalsAllowed(const std::u32string& letters, CapitalPolicy policy) {
    for (size_t i = 0; i < letters.size(); ++i) {
        if (!Unicode::IsUpper(letters[i])) {
            continue;
        }
        // German nouns start with a capital; a capital further on is an acronym or a name.
        if (policy == CapitalPolicy::kNounsAreCapitalised && i == 0) {
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::optional<AcceptedWord> WordFilter::Accept(std::string_view entry, const LanguageProfile& profile) {
    const auto composed = Unicode::ComposeNfc(TrimLineEnd(entry));
    if (!composed) {
        return std::nullopt;
    }
    const auto letters = Unicode::Decode(*composed);
    if (!letters || letters->size() != WORD_LENGTH) {
        return std::nullopt;
    }
    for (char32_t letter : *letters) {
        if (!Unicode::IsLetter(letter)) {
            return std::nullopt;
        }
    }
    if (!CapitalsAllowed(*letters, profile.capitalPolicy)) {
        return std::nullopt;
    }
    AcceptedWord accepted;
    accepted.word = Unicode::ToLower(*letters);
    accepted.typed = profile.Typed(accepted.word);
    if (accepted.typed.size() != WORD_LENGTH) {
        return std::nullopt;
    }
    accepted.hasAccent = Unicode::HasAccent(accepted.word);
    return accepted;
}

} // namespace words
