#include "dictionary_builder/SceneDataWriter.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dictionary_builder/Unicode.h"

namespace words {

namespace {

using Json = nlohmann::ordered_json;

std::string Upper(char32_t letter) {
    return Unicode::Encode(Unicode::ToUpper(letter));
}

} // namespace

std::string SceneDataWriter::LettersJson(const std::vector<LanguageProfile>& profiles) {
    Json letters = Json::object();
    for (const LanguageProfile& profile : profiles) {
        Json keys = Json::array();
        for (char32_t letter : profile.keyboardLetters) {
            keys.push_back(Upper(letter));
        }
        letters[profile.languageCode] = keys;
    }
    return letters.dump(2) + "\n";
}

std::string SceneDataWriter::AccentsJson(const std::vector<LanguageProfile>& profiles) {
    Json groups = Json::array();
    for (const LanguageProfile& profile : profiles) {
        Json sets = Json::array();
        for (const FoldGroup& fold : profile.foldGroups) {
            Json characters = Json::array({Upper(fold.plain)});
            for (char32_t accented : fold.accented) {
                characters.push_back(Upper(accented));
            }
            sets.push_back(Json{{"characters", characters}, {"equivalentCharacter", Upper(fold.plain)}});
        }
        groups.push_back(Json{{"languageCode", profile.languageCode}, {"sameCharactersData", sets}});
    }
    return Json{{"sameCharactersData", groups}}.dump(2) + "\n";
}

std::string SceneDataWriter::WordsDataJson(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
    Json data = Json::array();
    for (const auto& [languageCode, words] : lists) {
        std::string joined;
        for (const std::string& word : words) {
            joined += (joined.empty() ? "" : ",") + word;
        }
        data.push_back(Json{{"languageCode", languageCode}, {"words", joined}});
    }
    return Json{{"data", data}}.dump(2) + "\n";
}

bool SceneDataWriter::WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace words
