#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GuessCharacterData.h"

// One row of the board: its five slots, first letter first.
struct GuessData {
    // None for a row that has no slots; written as an empty array like an empty row.
    std::optional<std::vector<GuessCharacterData>> charactersData;

    // The letters of the slots in order (untyped slots add nothing); none without a slot array.
    std::optional<std::string> Word() const;
    // Slots holding a letter; the board takes a row with 5 as complete.
    int ValidCharactersCount() const;

    bool operator==(const GuessData&) const = default;
};

// {"charactersData":[...]}. Reading takes a missing or null array as none.
void to_json(nlohmann::ordered_json& json, const GuessData& data);
void from_json(const nlohmann::ordered_json& json, GuessData& data);
