#pragma once
#include <string>
#include <unordered_map>

namespace l10n {

// The texts of one language: a flat JSON object {"TermKey": "text", ...}.
class TermTable {
public:
    // Reads the table from `path`, replacing what it held. On failure the table is empty and
    // `why` says what is wrong; a member that is not a text is left out and counted in `why`
    // while the rest of the table loads (the result is still true).
    bool LoadFile(const std::string& path, std::string& why);
    // Parses the table from JSON text; as LoadFile.
    bool Parse(const std::string& text, std::string& why);

    // The text of `term`, or null when the table does not hold it.
    const std::string* Find(const std::string& term) const;
    size_t Size() const { return terms_.size(); }

private:
    std::unordered_map<std::string, std::string> terms_;
};

}  // namespace l10n
