#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_builder/LanguageWords.h"

namespace words {

struct LevelListOptions {
    size_t levelCount = 1500;
    // Level (from 1) whose word must repeat a letter; earlier levels have five different
    // letters. 0: every level has five different letters.
    int doubleLetterLevel = 0;
    uint64_t seed = 0;
    // The most widely used part of the chosen words that the list starts with, so that a new
    // player's first levels are easy words.
    double commonShare = 0.1;
};

// Lays out a language's level words: the most widely used pool words, in a fixed shuffled
// order in which no word resembles the one before it.
class LevelListBuilder {
public:
    static std::vector<std::string> Build(const std::vector<RankedWord>& pool, const LevelListOptions& options);

    // Alike enough to give each other away when they follow each other: the same first two
    // letters, the same last three, three letters in the same places, or four letters shared.
    // Compares typed forms.
    static bool AreSimilar(std::u32string_view a, std::u32string_view b);
    static bool HasRepeatedLetter(std::u32string_view typed);
};

} // namespace words
