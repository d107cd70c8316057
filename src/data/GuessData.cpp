#include "data/GuessData.h"

std::optional<std::string> GuessData::Word() const {
    if (!charactersData) {
        return std::nullopt;
    }
    std::string word;
    for (const GuessCharacterData& slot : *charactersData) {
        word += slot.character;
    }
    return word;
}

int GuessData::ValidCharactersCount() const {
    if (!charactersData) {
        return 0;
    }
    int count = 0;
    for (const GuessCharacterData& slot : *charactersData) {
        count += slot.HasCharacter() ? 1 : 0;
    }
    return count;
}

void to_json(nlohmann::ordered_json& json, const GuessData& data) {
    json = nlohmann::ordered_json::object();
    json["charactersData"] = data.charactersData.value_or(std::vector<GuessCharacterData>{});
}

void from_json(const nlohmann::ordered_json& json, GuessData& data) {
    data = GuessData{};
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a row must be an object", &json);
    }
    if (auto it = json.find("charactersData"); it != json.end() && !it->is_null()) {
        data.charactersData = it->get<std::vector<GuessCharacterData>>();
    }
}
