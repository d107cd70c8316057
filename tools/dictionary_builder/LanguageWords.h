#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dictionary_builder/LanguageProfile.h"

namespace words {

class FrequencyList;

// A candidate level word, with how common it is.
struct RankedWord {
    std::string word;   // lower case, accents kept (UTF-8)
    std::string typed;  // as typed on the keyboard (UTF-8)
    // Place in the frequency list: the word's own, or that of its most frequent unambiguous
    // inflected form (French viens for venir). 0: not in the list, ranked by the thesaurus.
    size_t rank = 0;
    size_t listRank = 0; // the word's own place in the list; 0 when only its forms stand there
    int score = 0;       // thesaurus score, for words the frequency list lacks
};

// Where the builder reads its sources.
struct WordSources {
    std::string wordsDir;      // Debian word lists (/usr/share/dict)
    std::string thesaurusDir;  // LibreOffice thesauri (/usr/share/mythes)
    std::string hunspellDir;   // Hunspell dictionaries (/usr/share/hunspell)
    std::string unmunch;       // hunspell-tools' unmunch
    // Committed data: frequency/<code>.txt, exclusions/<code>.tsv; where a language has them,
    // guesses/<code>.tsv (extra valid guesses) and frequency/<code>.not-words.tsv.
    std::string dataDir;
};

// What the builder measured of one language, for its report.
struct LanguageReport {
    size_t listEntries = 0;           // entries of the Debian word lists
    size_t expandedForms = 0;         // five-letter forms the affix rules made
    size_t commonFiveLetter = 0;      // the frequency list's most frequent five-letter words measured (up to 1,000)
    size_t commonAccepted = 0;        // of them, valid guesses
    std::vector<std::string> commonRefused;
    size_t commonForeign = 0;         // English words no dictionary of the language holds, left out
    size_t commonNotWords = 0;        // entries marked as no words (frequency/<code>.not-words.tsv), left out
    size_t excluded = 0;              // words on the exclusion list
    size_t fromFrequency = 0;         // pool words ranked by the frequency list
    size_t fromThesaurus = 0;         // pool words added from the thesaurus to reach the minimum
};

// The words of one language as the dictionary stores them.
struct LanguageWords {
    std::string languageCode;
    // Every valid guess, keyed by its spelling, with its hasAccent flag. Accented words are
    // also listed as typed, so that a word with two accents can be entered with plain letters.
    std::map<std::string, bool> guesses;
    // Level word candidates: base forms a player of the language knows, most common first,
    // one per typed form; never a word of the exclusion list.
    std::vector<RankedWord> pool;
    std::set<std::string> excluded;  // the exclusion list: never a level word, may be a guess
    LanguageReport report;
};

// Reads a language's sources into its dictionary words.
class LanguageWordsBuilder {
public:
    // Pool words the thesaurus tops the frequency-ranked ones up to, where the list has fewer.
    static constexpr size_t MINIMUM_POOL = 1600;
    // The most frequent five-letter words whose share of valid guesses the report gives.
    static constexpr size_t COMMON_WORDS_MEASURED = 1000;

    // None, with `error` set, when a source cannot be read.
    static std::optional<LanguageWords> Build(const LanguageProfile& profile, const WordSources& sources,
                                              std::string& error);
    // The indices of the entries of a frequency list that Build reads: the five-letter words,
    // and the inflected forms that have one five-letter word as their only stem. An extract of a
    // longer list that keeps these, with their ranks, builds the same words. Only the Hunspell
    // directory of `sources` is read. None, with `error` set, when a dictionary cannot be read.
    static std::optional<std::vector<size_t>> EntriesRead(const LanguageProfile& profile, const WordSources& sources,
                                                          const FrequencyList& list, std::string& error);
};

} // namespace words
