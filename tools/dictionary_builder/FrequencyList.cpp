#include "dictionary_builder/FrequencyList.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dictionary_builder/Unicode.h"

namespace words {

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        visit(text.substr(0, end), ++number);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

std::string LowerUtf8(std::string_view word) {
    const auto letters = Unicode::Decode(word);
    return letters ? Unicode::Encode(Unicode::ToLower(*letters)) : std::string(word);
}

} // namespace

std::optional<FrequencyList> FrequencyList::Load(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text);
}

std::optional<FrequencyList> FrequencyList::Parse(std::string_view text) {
    FrequencyList list;
    bool ok = true;
    ForEachLine(text, [&](std::string_view line, size_t) {
        std::string_view word = Trim(line);
        if (!ok || word.empty()) {
            return;
        }
        size_t rank = list.entryRanks_.empty() ? 1 : list.entryRanks_.back() + 1;
        if (const size_t tab = word.find('\t'); tab != std::string_view::npos) {
            const std::string_view digits = word.substr(0, tab);
            size_t given = 0;
            const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), given);
            if (failure != std::errc() || end != digits.data() + digits.size() || given < rank) {
                ok = false;
                return;
            }
            rank = given;
            word = Trim(word.substr(tab + 1));
        }
        list.entries_.emplace_back(word);
        list.entryRanks_.push_back(rank);
        list.ranks_.emplace(LowerUtf8(word), rank);
    });
    if (!ok) {
        return std::nullopt;
    }
    return list;
}

size_t FrequencyList::RankOf(const std::string& lowerCaseWord) const {
    const auto it = ranks_.find(lowerCaseWord);
    return it == ranks_.end() ? 0 : it->second;
}

std::optional<ReasonedWordList> ReasonedWordList::Load(const std::string& path, std::string& error, bool optional) {
    const auto text = ReadFile(path);
    if (!text && optional && !std::filesystem::exists(path)) {
        return ReasonedWordList();
    }
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto list = Parse(*text, error);
    if (!list) {
        error = path + ": " + error;
    }
    return list;
}

std::vector<std::string> ReasonedWordList::Words() const {
    std::vector<std::string> words;
    for (const auto& [word, reason] : reasons_) {
        words.push_back(word);
    }
    return words;
}

std::optional<ReasonedWordList> ReasonedWordList::Parse(std::string_view text, std::string& error) {
    ReasonedWordList list;
    bool ok = true;
    ForEachLine(text, [&](std::string_view line, size_t number) {
        line = Trim(line);
        if (!ok || line.empty() || line.front() == '#') {
            return;
        }
        const size_t tab = line.find('\t');
        const std::string_view reason = tab == std::string_view::npos ? std::string_view() : Trim(line.substr(tab + 1));
        if (reason.empty()) {
            error = "line " + std::to_string(number) + ": a word without a reason";
            ok = false;
            return;
        }
        list.reasons_.emplace(LowerUtf8(Trim(line.substr(0, tab))), std::string(reason));
    });
    if (!ok) {
        return std::nullopt;
    }
    return list;
}

} // namespace words
