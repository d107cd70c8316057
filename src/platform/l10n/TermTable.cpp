#include "platform/l10n/TermTable.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace l10n {

bool TermTable::LoadFile(const std::string& path, std::string& why) {
    terms_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), why);
}

bool TermTable::Parse(const std::string& text, std::string& why) {
    terms_.clear();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        why = e.what();
        return false;
    } catch (const nlohmann::json::out_of_range& e) {
        why = e.what();  // a number too large for a double ("1e999")
        return false;
    }
    if (!json.is_object()) {
        why = "is not a JSON object of terms";
        return false;
    }
    int skipped = 0;
    std::string firstSkipped;
    for (const auto& [term, value] : json.items()) {
        if (!value.is_string()) {
            firstSkipped = skipped++ == 0 ? term : firstSkipped;
            continue;
        }
        terms_.emplace(term, value.get<std::string>());
    }
    if (skipped > 0) {
        why = std::to_string(skipped) + " member(s) that are not texts left out, the first \"" + firstSkipped + "\"";
    }
    return true;
}

const std::string* TermTable::Find(const std::string& term) const {
    const auto it = terms_.find(term);
    return it == terms_.end() ? nullptr : &it->second;
}

}  // namespace l10n
