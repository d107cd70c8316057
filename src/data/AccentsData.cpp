#include "data/AccentsData.h"

#include <utf8proc.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

std::vector<std::string> ReadStrings(const nlohmann::json& array) {
    std::vector<std::string> out;
    for (const auto& item : array) {
        out.push_back(item.get<std::string>());
    }
    return out;
}

SameCharacterDataGroup ReadGroup(const nlohmann::json& json) {
    SameCharacterDataGroup group;
    group.languageCode = json.value("languageCode", "");
    for (const auto& entry : json.value("sameCharactersData", nlohmann::json::array())) {
        SameCharacterData data;
        data.characters = ReadStrings(entry.value("characters", nlohmann::json::array()));
        data.equivalentCharacter = entry.value("equivalentCharacter", "");
        group.sameCharactersData.push_back(std::move(data));
    }
    return group;
}

}  // namespace

AccentsData AccentsData::Load() {
    const auto text = engine::Resources::LoadText(ASSET_NAME);
    if (!text) {
        engine::Log::Error("Accent table: " + engine::Resources::AssetPath(ASSET_NAME) +
                           " is missing; no letter has accent variants");
        return {};
    }
    std::string error;
    AccentsData data = FromJson(*text, &error);
    if (!error.empty()) {
        engine::Log::Error("Accent table: " + engine::Resources::AssetPath(ASSET_NAME) + " is malformed (" +
                           error + "); no letter has accent variants");
    }
    return data;
}

AccentsData AccentsData::FromJson(std::string_view text, std::string* error) {
    AccentsData data;
    try {
        const auto json = nlohmann::json::parse(text);
        for (const auto& group : json.at("sameCharactersData")) {
            data.sameCharactersData.push_back(ReadGroup(group));
        }
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return {};
    }
    return data;
}

const SameCharacterDataGroup* AccentsData::FindGroup(std::string_view languageCode) const {
    for (const auto& group : sameCharactersData) {
        if (group.languageCode == languageCode) {
            return &group;
        }
    }
    return nullptr;
}

bool AccentsData::ContainsAccentCharacter(std::string_view languageCode, std::string_view characterToCheck) const {
    const SameCharacterDataGroup* group = FindGroup(languageCode);
    if (group == nullptr) {
        return false;
    }
    const std::string upper = ToUpper(characterToCheck);
    for (const auto& entry : group->sameCharactersData) {
        for (const auto& character : entry.characters) {
            if (character == upper) {
                return true;
            }
        }
    }
    return false;
}

std::string AccentsData::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t offset = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (offset < size) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + offset, size - offset, &codePoint);
        if (length <= 0) {
            out.append(text.substr(static_cast<size_t>(offset)));  // not UTF-8: keep the rest as it is
            break;
        }
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_toupper(codePoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(written));
        offset += length;
    }
    return out;
}
