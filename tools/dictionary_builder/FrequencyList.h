#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace words {

// A word frequency list: one word a line, most frequent first, spelt as the source spells it
// (German nouns with their capital). Ranks count from 1; a word that stands twice (Le, le) keeps
// the better rank. A line may give the rank first, then a tab and the word (`4711\tthing`): an
// extract that keeps only some entries of a longer list keeps their places in it that way. Ranks
// must grow from line to line.
class FrequencyList {
public:
    // None when the file cannot be read or a rank is malformed or does not grow.
    static std::optional<FrequencyList> Load(const std::string& path);
    static std::optional<FrequencyList> Parse(std::string_view text);

    // The entries in rank order, as spelt in the list.
    const std::vector<std::string>& Entries() const { return entries_; }
    // The rank of the entry at `index` of Entries().
    size_t RankAt(size_t index) const { return entryRanks_[index]; }
    // The rank of a lower-case word, or 0 when the list does not hold it.
    size_t RankOf(const std::string& lowerCaseWord) const;

private:
    std::vector<std::string> entries_;
    std::vector<size_t> entryRanks_;
    std::unordered_map<std::string, size_t> ranks_;
};

// Words picked by hand, each with the reason: the exclusion lists (never a level word), the
// extra guesses, the frequency list entries that are no words. One word a line, then a tab and
// the reason; blank lines and lines starting with # are comments.
class ReasonedWordList {
public:
    // None, with `error` naming the line, when the file cannot be read or a word has no reason.
    // With `optional`, a missing file is an empty list.
    static std::optional<ReasonedWordList> Load(const std::string& path, std::string& error, bool optional = false);
    static std::optional<ReasonedWordList> Parse(std::string_view text, std::string& error);

    bool Contains(const std::string& lowerCaseWord) const { return reasons_.contains(lowerCaseWord); }
    size_t Size() const { return reasons_.size(); }
    std::vector<std::string> Words() const;

private:
    std::unordered_map<std::string, std::string> reasons_;
};

} // namespace words
