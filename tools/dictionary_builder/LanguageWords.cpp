#include "dictionary_builder/LanguageWords.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "dictionary_builder/FrequencyList.h"
#include "dictionary_builder/HunspellSource.h"
#include "dictionary_builder/Thesaurus.h"
#include "dictionary_builder/Unicode.h"
#include "dictionary_builder/WordFilter.h"

namespace words {

namespace {

// Code points of UTF-8 text, counted from its lead bytes: the cheap first test of a form.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

using Accepted = std::map<std::string, AcceptedWord>;

std::string Lower(const std::string& word) {
    const auto letters = Unicode::Decode(word);
    return letters ? Unicode::Encode(Unicode::ToLower(*letters)) : word;
}

size_t Length(const std::string& word) {
    return Unicode::Decode(word).value_or(U"").size();
}

bool IsCapitalised(const std::string& word) {
    const auto letters = Unicode::Decode(word);
    return letters && !letters->empty() && Unicode::IsUpper(letters->front());
}

// The accepted entries of one word list, by spelling; none when it cannot be read.
std::optional<Accepted> ReadList(const std::string& path, const LanguageProfile& profile, size_t& entries) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    Accepted words;
    std::string line;
    while (std::getline(file, line)) {
        ++entries;
        if (auto accepted = WordFilter::Accept(line, profile)) {
            words.emplace(Unicode::Encode(accepted->word), *accepted);
        }
    }
    return words;
}

// Every five-letter form a dictionary's affix rules make that its own spelling checker also
// accepts (unmunch knows fewer rules than Hunspell and makes a few forms Hunspell refuses).
bool Expand(const WordSources& sources, const HunspellDictionary& dictionary, const LanguageProfile& profile,
            Accepted& out, std::string& error) {
    std::unordered_set<std::string> seen;
    return ExpandAffixes(sources.unmunch, dictionary, [&](std::string_view form) {
        // A ligature (cœur) is one code point for two letters.
        const size_t length = CodePoints(form);
        if (length != WordFilter::WORD_LENGTH && !(profile.splitLigatures && length == WordFilter::WORD_LENGTH - 1)) {
            return;
        }
        std::string spelt(form);
        if (!seen.insert(spelt).second) {
            return;
        }
        if (auto accepted = WordFilter::Accept(spelt, profile); accepted && dictionary.Spell(spelt)) {
            out.emplace(Unicode::Encode(accepted->word), *accepted);
        }
    }, error);
}

// The entries of a dictionary as words of the game: the base forms its affix rules start from.
std::unordered_set<std::string> BaseForms(const std::vector<HunspellDictionary>& dictionaries,
                                          const LanguageProfile& profile) {
    std::unordered_set<std::string> bases;
    for (const HunspellDictionary& dictionary : dictionaries) {
        for (const std::string& headword : dictionary.Headwords()) {
            if (auto accepted = WordFilter::Accept(headword, profile)) {
                bases.insert(Unicode::Encode(accepted->word));
            }
        }
    }
    return bases;
}

// Names: capitalised entries; in the language's own dictionary only those whose lower-case form
// it does not list too (English Henry is a name, henry a unit; in Portuguese both are a name).
void AddNames(const HunspellDictionary& dictionary, bool own, std::unordered_set<std::string>& names) {
    for (const std::string& headword : dictionary.Headwords()) {
        if (Length(headword) == WordFilter::WORD_LENGTH && IsCapitalised(headword) &&
            (!own || !dictionary.Headwords().contains(Lower(headword)))) {
            names.insert(Lower(headword));
        }
    }
}

class Candidates {
public:
    // `listed`: the words of the language's first word list (the common words), or none to take
    // every capitalised entry that the dictionaries do not call a name (see ListWord).
    Candidates(const LanguageProfile& profile, const std::vector<HunspellDictionary>& dictionaries,
               const Accepted* listed = nullptr)
        : profile_(profile), dictionaries_(dictionaries), bases_(BaseForms(dictionaries, profile)), listed_(listed) {}

    // Lower-case stems of a spelling, from every dictionary of the language.
    std::set<std::string> Stems(const std::string& spelt) const {
        std::set<std::string> stems;
        for (const HunspellDictionary& dictionary : dictionaries_) {
            for (const std::string& stem : dictionary.Stems(spelt)) {
                stems.insert(Lower(stem));
            }
        }
        return stems;
    }

    // No inflected form of a shorter word: German lists Häuser, whose stems are häuser and Haus;
    // Spanish casa stems to casa and casar, and stays.
    bool HasNoShorterStem(const std::string& word, const std::string& spelt) const {
        const size_t length = Length(word);
        for (const std::string& stem : Stems(spelt)) {
            if (stem != word && Length(stem) < length) {
                return false;
            }
        }
        return true;
    }

    // Hunspell's own view of a base form: an entry of a dictionary that is its own stem (sinto
    // stems only to sentir). The dictionaries list some verb forms as entries of their own,
    // though (Spanish están, Italian posso), so this alone does not do.
    bool IsDictionaryBaseForm(const std::string& word, const std::string& spelt) const {
        if (!bases_.contains(word) || !HasNoShorterStem(word, spelt)) {
            return false;
        }
        const auto stems = Stems(spelt);
        return stems.empty() || stems.contains(word);
    }

    // The word of a stem, when the game can use it.
    std::optional<std::string> GameWord(const std::string& spelt) const {
        const auto accepted = WordFilter::Accept(spelt, profile_);
        return accepted ? std::optional(Unicode::Encode(accepted->word)) : std::nullopt;
    }

    // The word whose place in the frequency list an entry at `rank` gives. A list may spell a
    // word with the capital it mostly has in its corpus (English subtitles: Maybe, Thank, Uncle);
    // where capitals mark names, a capitalised entry among the most frequent stands for the
    // lower-case word when the language's first word list holds it and no dictionary lists the
    // entry as a name (Frank, Grace). Nicknames and foreign names that no dictionary knows
    // (Butch, Malik, Costa) are not in the common words; further down the list such entries are
    // mostly names.
    static constexpr size_t CAPITALISED_WORDS_RANK = 10000;
    std::optional<std::string> ListWord(const std::string& entry, size_t rank) const {
        if (auto word = GameWord(entry)) {
            return word;
        }
        if (profile_.capitalPolicy != CapitalPolicy::kCapitalsAreNames || rank > CAPITALISED_WORDS_RANK ||
            !IsCapitalised(entry) ||
            std::any_of(dictionaries_.begin(), dictionaries_.end(),
                        [&](const HunspellDictionary& d) { return d.Headwords().contains(entry); })) {
            return std::nullopt;
        }
        auto word = GameWord(Lower(entry));
        if (!word || (listed_ != nullptr && !listed_->contains(*word))) {
            return std::nullopt;
        }
        return word;
    }

private:
    const LanguageProfile& profile_;
    const std::vector<HunspellDictionary>& dictionaries_;
    std::unordered_set<std::string> bases_;
    const Accepted* listed_;
};

// A frequency list entry's only stem, when the entry is an inflected form of it.
std::optional<std::string> OnlyStem(const std::string& entry, const Candidates& candidates) {
    const auto stems = candidates.Stems(entry);
    if (stems.size() != 1 || *stems.begin() == Lower(entry)) {
        return std::nullopt;
    }
    return *stems.begin();
}

std::optional<std::vector<HunspellDictionary>> OpenDictionaries(const std::vector<std::string>& names,
                                                                const WordSources& sources, std::string& error) {
    std::vector<HunspellDictionary> dictionaries;
    for (const std::string& name : names) {
        auto dictionary = HunspellDictionary::Open(sources.hunspellDir + "/" + name, error);
        if (!dictionary) {
            return std::nullopt;
        }
        dictionaries.push_back(std::move(*dictionary));
    }
    return dictionaries;
}

struct Rank {
    size_t own = 0;
    size_t viaForm = 0;
    std::string spelt;  // as the list or the dictionary spells it, for Hunspell
};

// Ranks of the words that could be level words: a five-letter word's own place in the
// frequency list, or the best place of an inflected form that has this word as its only stem.
// Entries marked as no words rank nothing (English haven is mostly haven't cut at its apostrophe).
std::map<std::string, Rank> RankFromList(const FrequencyList& list, const Candidates& candidates,
                                         const ReasonedWordList& notWords) {
    std::map<std::string, Rank> ranks;
    const auto& entries = list.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t rank = list.RankAt(i);
        const std::string& entry = entries[i];
        if (notWords.Contains(Lower(entry))) {
            continue;
        }
        if (auto word = candidates.ListWord(entry, rank)) {
            Rank& slot = ranks[*word];
            if (slot.own == 0) {
                slot.own = rank;
                // Hunspell checks the word as the list spells it, save a capital it stands without.
                slot.spelt = candidates.GameWord(entry) ? entry : Lower(entry);
            }
        }
        const auto stem = OnlyStem(entry, candidates);
        if (!stem) {
            continue;
        }
        if (auto word = candidates.GameWord(*stem)) {
            Rank& slot = ranks[*word];
            if (slot.viaForm == 0) {
                slot.viaForm = rank;
            }
            if (slot.spelt.empty()) {
                slot.spelt = *stem;
            }
        }
    }
    return ranks;
}

// The share of the list's most frequent five-letter words that are valid guesses. Subtitles
// are full of names and, outside English, of English words: those that no dictionary of the
// language holds are left out, as the filter leaves out abbreviations, and so are the entries
// that a reviewer marked as no words (misspellings, names the dictionaries lack).
void Report(const FrequencyList& list, const LanguageProfile& profile, const std::unordered_set<std::string>& names,
            const std::vector<HunspellDictionary>& others, const ReasonedWordList& notWords, const LanguageWords& words,
            LanguageReport& report) {
    for (const std::string& entry : list.Entries()) {
        if (report.commonFiveLetter == LanguageWordsBuilder::COMMON_WORDS_MEASURED) {
            break;
        }
        // Under the language's capital policy a capital marks a name (German nouns excepted);
        // names the dictionaries know go too, and the filter drops abbreviations.
        const auto accepted = WordFilter::Accept(entry, profile);
        if (!accepted || (names.contains(Unicode::Encode(accepted->word)) &&
                          !words.guesses.contains(Unicode::Encode(accepted->word)))) {
            continue;
        }
        const std::string word = Unicode::Encode(accepted->word);
        if (notWords.Contains(word)) {
            ++report.commonNotWords;
            continue;
        }
        const bool english = profile.languageCode != "en" &&
                             std::any_of(others.begin(), others.end(), [&](const HunspellDictionary& d) {
                                 return d.AffPath().ends_with("/en_US.aff") && d.Spell(word);
                             });
        if (english && !words.guesses.contains(word)) {
            ++report.commonForeign;
            continue;
        }
        ++report.commonFiveLetter;
        if (words.guesses.contains(word)) {
            ++report.commonAccepted;
        } else {
            report.commonRefused.push_back(word);
        }
    }
}

} // namespace

std::optional<LanguageWords> LanguageWordsBuilder::Build(const LanguageProfile& profile, const WordSources& sources,
                                                         std::string& error) {
    LanguageWords words;
    words.languageCode = profile.languageCode;
    LanguageReport& report = words.report;

    auto opened = OpenDictionaries(profile.hunspell, sources, error);
    if (!opened) {
        return std::nullopt;
    }
    const std::vector<HunspellDictionary>& dictionaries = *opened;
    std::unordered_set<std::string> names;
    if (profile.capitalPolicy == CapitalPolicy::kCapitalsAreNames) {
        for (const HunspellDictionary& dictionary : dictionaries) {
            AddNames(dictionary, true, names);
        }
    }
    std::vector<HunspellDictionary> others;
    for (const std::string& name : profile.nameDictionaries) {
        auto dictionary = HunspellDictionary::Open(sources.hunspellDir + "/" + name, error);
        if (!dictionary) {
            return std::nullopt;
        }
        const bool own = std::find(profile.hunspell.begin(), profile.hunspell.end(), name) != profile.hunspell.end();
        AddNames(*dictionary, own, names);
        others.push_back(std::move(*dictionary));
    }
    const auto frequency = FrequencyList::Load(sources.dataDir + "/frequency/" + profile.languageCode + ".txt");
    if (!frequency) {
        error = "cannot read " + sources.dataDir + "/frequency/" + profile.languageCode + ".txt (or a rank in it does not grow)";
        return std::nullopt;
    }
    const auto exclusions = ReasonedWordList::Load(sources.dataDir + "/exclusions/" + profile.languageCode + ".tsv", error);
    if (!exclusions) {
        return std::nullopt;
    }
    const std::string code = profile.languageCode;
    const auto extraGuesses = ReasonedWordList::Load(sources.dataDir + "/guesses/" + code + ".tsv", error, true);
    const auto notWords = ReasonedWordList::Load(sources.dataDir + "/frequency/" + code + ".not-words.tsv", error, true);
    if (!extraGuesses || !notWords) {
        return std::nullopt;
    }
    report.excluded = exclusions->Size();
    for (const std::string& word : exclusions->Words()) {
        words.excluded.insert(word);
    }

    // Valid guesses: the word lists, every form of the Hunspell dictionaries, and the frequency
    // list's words that a dictionary accepts (German compounds, for one).
    Accepted accepted;
    Accepted firstList;
    for (const std::string& name : profile.guessLists) {
        const auto list = ReadList(sources.wordsDir + "/" + name, profile, report.listEntries);
        if (!list) {
            error = "cannot read word list " + sources.wordsDir + "/" + name;
            return std::nullopt;
        }
        accepted.insert(list->begin(), list->end());
        if (name == profile.guessLists.front()) {
            firstList = *list;
        }
    }
    Accepted expanded;
    for (const HunspellDictionary& dictionary : dictionaries) {
        if (!Expand(sources, dictionary, profile, expanded, error)) {
            return std::nullopt;
        }
    }
    report.expandedForms = expanded.size();
    accepted.insert(expanded.begin(), expanded.end());
    for (const std::string& entry : frequency->Entries()) {
        const auto word = WordFilter::Accept(entry, profile);
        if (word && std::any_of(dictionaries.begin(), dictionaries.end(),
                                [&](const HunspellDictionary& d) { return d.Spell(entry); })) {
            accepted.emplace(Unicode::Encode(word->word), *word);
        }
    }
    // Words natives type that no dictionary holds (German gehts, wußte), picked by hand.
    for (const std::string& extra : extraGuesses->Words()) {
        if (auto word = WordFilter::Accept(extra, profile)) {
            accepted.emplace(Unicode::Encode(word->word), *word);
        }
    }
    for (const auto& [word, entry] : accepted) {
        words.guesses.emplace(word, entry.hasAccent);
        words.guesses.emplace(Unicode::Encode(entry.typed), Unicode::HasAccent(entry.typed));
    }

    const std::unordered_set<std::string> hypernyms(profile.nameHypernyms.begin(), profile.nameHypernyms.end());
    const auto thesaurus = Thesaurus::Load(sources.thesaurusDir + "/" + profile.thesaurus, hypernyms);
    if (!thesaurus) {
        error = "cannot read thesaurus " + sources.thesaurusDir + "/" + profile.thesaurus;
        return std::nullopt;
    }

    // Level word candidates, best first: base forms that the frequency list ranks; then, where
    // it ranks too few, the thesaurus's most widely used ones; then, if still too few, ranked
    // words that only Hunspell calls base forms. A base form is a thesaurus headword (a lemma)
    // that inflects no shorter word.
    const Candidates candidates(profile, dictionaries, &firstList);
    enum class Quality { kNone, kLemma, kDictionaryBase };
    auto quality = [&](const std::string& word, const std::string& spelt) {
        const ThesaurusEntry* entry = thesaurus->Find(word);
        // The extra guesses are colloquial or old spellings: fine to type, not to hide.
        if (entry == nullptr || entry->vulgar || thesaurus->IsProperName(word) || !words.guesses.contains(word) ||
            exclusions->Contains(word) || extraGuesses->Contains(word)) {
            return Quality::kNone;
        }
        if (entry->headword && candidates.HasNoShorterStem(word, spelt)) {
            return Quality::kLemma;
        }
        return candidates.IsDictionaryBaseForm(word, spelt) ? Quality::kDictionaryBase : Quality::kNone;
    };
    std::vector<RankedWord> lemmas;
    std::vector<RankedWord> dictionaryBases;
    for (const auto& [word, rank] : RankFromList(*frequency, candidates, *notWords)) {
        const Quality found = quality(word, rank.spelt);
        if (found == Quality::kNone) {
            continue;
        }
        const AcceptedWord& entry = accepted.at(word);
        RankedWord ranked{word, Unicode::Encode(entry.typed), rank.own != 0 ? rank.own : rank.viaForm, rank.own, 0};
        (found == Quality::kLemma ? lemmas : dictionaryBases).push_back(std::move(ranked));
    }
    std::vector<RankedWord> scored;
    for (const auto& [word, entry] : accepted) {
        const ThesaurusEntry* found = thesaurus->Find(word);
        if (found != nullptr && quality(word, word) == Quality::kLemma) {
            scored.push_back({word, Unicode::Encode(entry.typed), 0, 0, found->score});
        }
    }
    auto byRank = [](const RankedWord& a, const RankedWord& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.word < b.word;
    };
    std::sort(lemmas.begin(), lemmas.end(), byRank);
    std::sort(dictionaryBases.begin(), dictionaryBases.end(), byRank);
    std::sort(scored.begin(), scored.end(), [](const RankedWord& a, const RankedWord& b) {
        return a.score != b.score ? a.score > b.score : a.word < b.word;
    });
    // One word per typed form: two spellings that type alike would be the same puzzle twice.
    std::unordered_set<std::string> typedForms;
    auto take = [&](std::vector<RankedWord>& tier, bool always) {
        size_t taken = 0;
        for (RankedWord& word : tier) {
            if (!always && words.pool.size() >= MINIMUM_POOL) {
                break;
            }
            if (typedForms.insert(word.typed).second) {
                words.pool.push_back(std::move(word));
                ++taken;
            }
        }
        return taken;
    };
    report.fromFrequency = take(lemmas, true);
    report.fromThesaurus = take(scored, false);
    report.fromFrequency += take(dictionaryBases, false);
    Report(*frequency, profile, names, others, *notWords, words, report);
    return words;
}

std::optional<std::vector<size_t>> LanguageWordsBuilder::EntriesRead(const LanguageProfile& profile,
                                                                     const WordSources& sources,
                                                                     const FrequencyList& list, std::string& error) {
    const auto dictionaries = OpenDictionaries(profile.hunspell, sources, error);
    if (!dictionaries) {
        return std::nullopt;
    }
    const Candidates candidates(profile, *dictionaries);
    std::vector<size_t> read;
    for (size_t i = 0; i < list.Entries().size(); ++i) {
        const std::string& entry = list.Entries()[i];
        if (candidates.ListWord(entry, list.RankAt(i))) {
            read.push_back(i);
            continue;
        }
        if (const auto stem = OnlyStem(entry, candidates); stem && candidates.GameWord(*stem)) {
            read.push_back(i);
        }
    }
    return read;
}

} // namespace words
