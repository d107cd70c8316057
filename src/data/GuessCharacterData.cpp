#include "data/GuessCharacterData.h"

#include "platform/engine/JsonNumbers.h"

void to_json(nlohmann::ordered_json& json, const GuessCharacterData& data) {
    json = nlohmann::ordered_json::object();
    json["character"] = data.character;
    json["state"] = static_cast<int32_t>(data.state);
}

void from_json(const nlohmann::ordered_json& json, GuessCharacterData& data) {
    data = GuessCharacterData{};
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a slot must be an object", &json);
    }
    if (auto it = json.find("character"); it != json.end() && !it->is_null()) {
        data.character = it->get<std::string>();
    }
    if (auto it = json.find("state"); it != json.end() && !it->is_null()) {
        const auto value = engine::ReadInteger<int64_t>(*it);
        if (value < static_cast<int64_t>(LetterState::kDefault) ||
            value > static_cast<int64_t>(LetterState::kPresentCorrectPosition)) {
            throw nlohmann::json::out_of_range::create(406, "letter state out of range", &json);
        }
        data.state = static_cast<LetterState>(value);
    }
}
