#include "dictionary_builder/LanguageWords.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "dictionary_builder/Thesaurus.h"
#include "dictionary_builder/Unicode.h"
#include "dictionary_builder/WordFilter.h"

namespace words {

namespace {

// The accepted entries of one word list, by spelling.
std::optional<std::map<std::string, AcceptedWord>> ReadList(const std::string& path, const LanguageProfile& profile) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    std::map<std::string, AcceptedWord> words;
    std::string line;
    while (std::getline(file, line)) {
        if (auto accepted = WordFilter::Accept(line, profile)) {
            words.emplace(Unicode::Encode(accepted->word), *accepted);
        }
    }
    return words;
}

bool IsExcluded(const LanguageProfile& profile, const std::string& word) {
    const auto& excluded = profile.excludedLevelWords;
    return std::find(excluded.begin(), excluded.end(), word) != excluded.end();
}

std::vector<RankedWord> RankPool(const LanguageProfile& profile, const std::map<std::string, AcceptedWord>& candidates,
                                 const Thesaurus& thesaurus) {
    // One word per typed form: two spellings that type alike would be the same puzzle twice.
    std::unordered_map<std::string, RankedWord> byTyped;
    for (const auto& [word, accepted] : candidates) {
        const ThesaurusEntry* entry = thesaurus.Find(word);
        if (entry == nullptr || entry->vulgar || thesaurus.IsProperName(word) || IsExcluded(profile, word)) {
            continue;
        }
        RankedWord ranked{word, Unicode::Encode(accepted.typed), entry->score};
        auto [slot, inserted] = byTyped.emplace(ranked.typed, ranked);
        if (!inserted && ranked.score > slot->second.score) {
            slot->second = ranked;
        }
    }
    std::vector<RankedWord> pool;
    pool.reserve(byTyped.size());
    for (auto& [typed, ranked] : byTyped) {
        pool.push_back(std::move(ranked));
    }
    std::sort(pool.begin(), pool.end(), [](const RankedWord& a, const RankedWord& b) {
        return a.score != b.score ? a.score > b.score : a.word < b.word;
    });
    return pool;
}

} // namespace

std::optional<LanguageWords> LanguageWordsBuilder::Build(const LanguageProfile& profile, const std::string& wordsDir,
                                                         const std::string& thesaurusDir, std::string& error) {
    LanguageWords words;
    words.languageCode = profile.languageCode;
    std::map<std::string, AcceptedWord> accepted;
    for (const std::string& name : profile.guessLists) {
        const auto list = ReadList(wordsDir + "/" + name, profile);
        if (!list) {
            error = "cannot read word list " + wordsDir + "/" + name;
            return std::nullopt;
        }
        accepted.insert(list->begin(), list->end());
    }
    for (const auto& [word, entry] : accepted) {
        words.guesses.emplace(word, entry.hasAccent);
        words.guesses.emplace(Unicode::Encode(entry.typed), Unicode::HasAccent(entry.typed));
    }

    std::map<std::string, AcceptedWord> candidates = accepted;
    if (!profile.commonList.empty()) {
        const auto common = ReadList(wordsDir + "/" + profile.commonList, profile);
        if (!common) {
            error = "cannot read word list " + wordsDir + "/" + profile.commonList;
            return std::nullopt;
        }
        // A pool word must be a valid guess too.
        candidates.clear();
        for (const auto& [word, entry] : *common) {
            if (accepted.count(word) > 0) {
                candidates.emplace(word, entry);
            }
        }
    }
    const std::unordered_set<std::string> hypernyms(profile.nameHypernyms.begin(), profile.nameHypernyms.end());
    const auto thesaurus = Thesaurus::Load(thesaurusDir + "/" + profile.thesaurus, hypernyms);
    if (!thesaurus) {
        error = "cannot read thesaurus " + thesaurusDir + "/" + profile.thesaurus;
        return std::nullopt;
    }
    words.pool = RankPool(profile, candidates, *thesaurus);
    return words;
}

} // namespace words
