#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GuessData.h"

// The saved board of the level being played in one language.
struct LevelProgress {
    int32_t levelNumber = 0;
    std::vector<GuessData> guesses;  // top row first

    // Compact JSON, keys in field order: {"levelNumber":3,"guesses":[{"charactersData":[]}]}.
    std::string ToJson() const;
    // None for text that is not such a record (malformed JSON, wrong types).
    static std::optional<LevelProgress> FromJson(std::string_view text);

    bool operator==(const LevelProgress&) const = default;
};

// The single progress file of earlier versions: the level and the words submitted in it.
struct LevelProgressOld {
    int32_t levelNumber = 0;
    std::vector<std::string> wordsTried;

    static std::optional<LevelProgressOld> FromJson(std::string_view text);
    // The same board in today's record: one row per word, one slot per letter, all kDefault.
    LevelProgress ToLevelProgress() const;
};

void to_json(nlohmann::ordered_json& json, const LevelProgress& progress);
void from_json(const nlohmann::ordered_json& json, LevelProgress& progress);
