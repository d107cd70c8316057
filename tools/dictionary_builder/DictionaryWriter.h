#pragma once
#include <string>
#include <vector>

#include "dictionary_builder/LanguageWords.h"

namespace words {

// Writes the read-only dictionary database the game ships with. The tables are keyed (WITHOUT
// ROWID) by the columns of the game's two lookups, so each lookup is one b-tree search and the
// key is the only copy of the data.
class DictionaryWriter {
public:
    static constexpr int FORMAT_VERSION = 1; // PRAGMA user_version of the file

    // Builds the database in `path`.tmp, compacts it and renames it over `path`, so that a
    // failed build never leaves a half-written dictionary behind. False, with `error` set, on
    // any failure (the temporary file is then removed).
    static bool Write(const std::string& path, const std::vector<LanguageWords>& languages, std::string& error);
};

} // namespace words
