#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Letters that count as one letter: the plain letter and its accented forms, in upper case, and
// the letter that stands for the whole set when letters are compared.
struct SameCharacterData {
    std::vector<std::string> characters;
    std::string equivalentCharacter;
};

// The sets of one language.
struct SameCharacterDataGroup {
    std::string languageCode;
    std::vector<SameCharacterData> sameCharactersData;
};

// The accent table (assets/accents.json), read-only at run time. Only the first group of a
// language counts.
class AccentsData {
public:
    static constexpr const char* ASSET_NAME = "accents.json";

    std::vector<SameCharacterDataGroup> sameCharactersData;

    // The table in assets/accents.json; empty (logged) when the file is missing or malformed.
    static AccentsData Load();
    // The table in a JSON text; empty when malformed (`error` says why, when given).
    static AccentsData FromJson(std::string_view text, std::string* error = nullptr);

    // The first group whose code equals `languageCode` (exactly), or null.
    const SameCharacterDataGroup* FindGroup(std::string_view languageCode) const;
    // True when the language's group lists the letter (upper-cased first) in one of its sets.
    bool ContainsAccentCharacter(std::string_view languageCode, std::string_view characterToCheck) const;

    // Upper case of every code point, by Unicode's simple mapping.
    static std::string ToUpper(std::string_view text);
};
