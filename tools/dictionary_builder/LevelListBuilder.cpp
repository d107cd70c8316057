#include "dictionary_builder/LevelListBuilder.h"

#include <algorithm>
#include <random>

#include "dictionary_builder/Unicode.h"

namespace words {

namespace {

struct Candidate {
    const RankedWord* ranked = nullptr;
    std::u32string typed;
    bool repeated = false;
    int tier = 0;
    uint64_t key = 0;
};

enum class Need { kDistinct, kRepeated, kAny };

Need NeedAt(size_t level, int doubleLetterLevel) {
    if (doubleLetterLevel <= 0) {
        return Need::kDistinct;
    }
    const auto doubleLevel = static_cast<size_t>(doubleLetterLevel);
    if (level < doubleLevel) {
        return Need::kDistinct;
    }
    return level == doubleLevel ? Need::kRepeated : Need::kAny;
}

bool Meets(const Candidate& candidate, Need need) {
    switch (need) {
    case Need::kDistinct:
        return !candidate.repeated;
    case Need::kRepeated:
        return candidate.repeated;
    case Need::kAny:
        return true;
    }
    return false;
}

// The words to use, best ranked first: the top of the pool, with as many words of five
// different letters as the levels before the double-letter level need.
std::vector<Candidate> Choose(const std::vector<RankedWord>& pool, const LevelListOptions& options) {
    std::vector<Candidate> distinct;
    std::vector<Candidate> repeated;
    for (const RankedWord& ranked : pool) {
        Candidate candidate;
        candidate.ranked = &ranked;
        candidate.typed = Unicode::Decode(ranked.typed).value_or(std::u32string());
        candidate.repeated = LevelListBuilder::HasRepeatedLetter(candidate.typed);
        (candidate.repeated ? repeated : distinct).push_back(std::move(candidate));
    }
    const size_t count = options.levelCount;
    const bool hasDoubleLevel =
        options.doubleLetterLevel > 0 && static_cast<size_t>(options.doubleLetterLevel) <= count && !repeated.empty();
    if (!hasDoubleLevel) {
        distinct.resize(std::min(distinct.size(), count));
        return distinct;
    }
    // After the double-letter level, words of five different letters keep the share they have
    // among the most widely used words, so repeated letters do not bunch up at the end.
    const size_t top = std::min(count, pool.size());
    const auto distinctInTop = static_cast<size_t>(std::count_if(
        pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(top),
        [](const RankedWord& ranked) { return !LevelListBuilder::HasRepeatedLetter(*Unicode::Decode(ranked.typed)); }));
    const double distinctShare = static_cast<double>(distinctInTop) / static_cast<double>(top);
    const auto before = static_cast<size_t>(options.doubleLetterLevel - 1);
    const auto after = static_cast<double>(count - before - 1);
    size_t takeDistinct = before + static_cast<size_t>(distinctShare * after + 0.5);
    takeDistinct = std::min({takeDistinct, distinct.size(), count - 1});
    const size_t takeRepeated = std::min(repeated.size(), count - takeDistinct);
    std::vector<Candidate> chosen(distinct.begin(), distinct.begin() + static_cast<std::ptrdiff_t>(takeDistinct));
    chosen.insert(chosen.end(), repeated.begin(), repeated.begin() + static_cast<std::ptrdiff_t>(takeRepeated));
    std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
        return a.ranked->score > b.ranked->score;
    });
    return chosen;
}

// Common words first, each part in a fixed random order. The generator's output is fixed by
// the standard, and the order is taken from its raw numbers, so every platform gets the same list.
void Shuffle(std::vector<Candidate>& chosen, const LevelListOptions& options) {
    std::mt19937_64 random(options.seed);
    const auto commonCount = static_cast<size_t>(static_cast<double>(chosen.size()) * options.commonShare);
    for (size_t i = 0; i < chosen.size(); ++i) {
        chosen[i].tier = i < commonCount ? 0 : 1;
        chosen[i].key = random();
    }
    std::sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
        return a.tier != b.tier ? a.tier < b.tier : a.key < b.key;
    });
}

bool FitsAfter(const std::vector<const Candidate*>& levels, size_t index, const Candidate& candidate) {
    const bool afterOk = index == 0 || !LevelListBuilder::AreSimilar(levels[index - 1]->typed, candidate.typed);
    const bool beforeOk = index >= levels.size() || !LevelListBuilder::AreSimilar(candidate.typed, levels[index]->typed);
    return afterOk && beforeOk;
}

// Words the greedy pass could not place go as late as they fit between two unlike neighbours,
// and after the double-letter level, so that no earlier level moves.
void PlaceLeftovers(std::vector<const Candidate*>& levels, const std::vector<const Candidate*>& leftovers,
                    const LevelListOptions& options) {
    const size_t firstFree = std::max<size_t>(1, options.doubleLetterLevel > 0 ? options.doubleLetterLevel : 0);
    for (const Candidate* candidate : leftovers) {
        if (options.doubleLetterLevel <= 0 && candidate->repeated) {
            continue;
        }
        for (size_t index = levels.size(); index >= firstFree && index <= levels.size(); --index) {
            if (FitsAfter(levels, index, *candidate)) {
                levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(index), candidate);
                break;
            }
        }
    }
}

} // namespace

std::vector<std::string> LevelListBuilder::Build(const std::vector<RankedWord>& pool, const LevelListOptions& options) {
    std::vector<Candidate> chosen = Choose(pool, options);
    Shuffle(chosen, options);
    std::vector<const Candidate*> queue;
    for (const Candidate& candidate : chosen) {
        queue.push_back(&candidate);
    }
    std::vector<const Candidate*> levels;
    while (!queue.empty()) {
        const Need need = NeedAt(levels.size() + 1, options.doubleLetterLevel);
        auto next = std::find_if(queue.begin(), queue.end(), [&](const Candidate* candidate) {
            return Meets(*candidate, need) && FitsAfter(levels, levels.size(), *candidate);
        });
        if (next == queue.end()) {
            break;
        }
        levels.push_back(*next);
        queue.erase(next);
    }
    PlaceLeftovers(levels, queue, options);
    std::vector<std::string> words;
    words.reserve(levels.size());
    for (const Candidate* candidate : levels) {
        words.push_back(candidate->ranked->word);
    }
    return words;
}

bool LevelListBuilder::AreSimilar(std::u32string_view a, std::u32string_view b) {
    if (a.size() < 5 || b.size() < 5) {
        return a == b;
    }
    if (a.substr(0, 2) == b.substr(0, 2) || a.substr(a.size() - 3) == b.substr(b.size() - 3)) {
        return true;
    }
    int samePlace = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        samePlace += a[i] == b[i] ? 1 : 0;
    }
    if (samePlace >= 3) {
        return true;
    }
    // Letters in common, each letter of b used once.
    std::u32string rest(b);
    int shared = 0;
    for (char32_t letter : a) {
        const auto found = rest.find(letter);
        if (found != std::u32string::npos) {
            rest.erase(found, 1);
            ++shared;
        }
    }
    return shared >= 4;
}

bool LevelListBuilder::HasRepeatedLetter(std::u32string_view typed) {
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed.find(typed[i], i + 1) != std::u32string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace words
