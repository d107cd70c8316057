#pragma once
#include <string>
#include <utility>
#include <vector>

#include "dictionary_builder/LanguageProfile.h"

namespace words {

// The words' share of the scene data, as JSON texts: the keyboard letters, the accent table and
// the built-in level lists.
class SceneDataWriter {
public:
    // {"en": ["A", ...], ...}: each language's keyboard letters in upper case.
    static std::string LettersJson(const std::vector<LanguageProfile>& profiles);
    // {"sameCharactersData": [{"languageCode", "sameCharactersData": [{"characters",
    // "equivalentCharacter"}]}]}: the plain letter first in each set, then its accented forms.
    static std::string AccentsJson(const std::vector<LanguageProfile>& profiles);
    // {"data": [{"languageCode", "words": "w1,w2,..."}]}: the layout of the remote "words_data".
    static std::string WordsDataJson(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists);

    // Writes a text through a temporary file and a rename. False when that fails.
    static bool WriteFile(const std::string& path, const std::string& text);
};

} // namespace words
