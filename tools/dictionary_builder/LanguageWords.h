#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dictionary_builder/LanguageProfile.h"

namespace words {

// A word of the pool of level words, with how widely used the thesaurus says it is.
struct RankedWord {
    std::string word;   // lower case, accents kept (UTF-8)
    std::string typed;  // as typed on the keyboard (UTF-8)
    int score = 0;
};

// The words of one language as the dictionary stores them.
struct LanguageWords {
    std::string languageCode;
    // Every valid guess, keyed by its spelling, with its hasAccent flag. Accented words are
    // also listed as typed, so that a word with two accents can be entered with plain letters.
    std::map<std::string, bool> guesses;
    // The words a player of the language would know, most widely used first, one per typed form.
    std::vector<RankedWord> pool;
};

// Reads a language's word lists and thesaurus into its dictionary words.
class LanguageWordsBuilder {
public:
    // `wordsDir` holds the word lists, `thesaurusDir` the thesaurus named by the profile. None,
    // with `error` set, when a source cannot be read.
    static std::optional<LanguageWords> Build(const LanguageProfile& profile, const std::string& wordsDir,
                                              const std::string& thesaurusDir, std::string& error);
};

} // namespace words
