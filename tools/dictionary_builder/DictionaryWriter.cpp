#include "dictionary_builder/DictionaryWriter.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "dictionary_builder/Unicode.h"

namespace words {

namespace {

const char* const SCHEMA =
    "CREATE TABLE WordsData ("
    " languageCode TEXT NOT NULL, word TEXT NOT NULL, hasAccent INTEGER NOT NULL,"
    " PRIMARY KEY (languageCode, word)) WITHOUT ROWID;"
    "CREATE TABLE SeparateLettersWords ("
    " letter1 TEXT NOT NULL, letter2 TEXT NOT NULL, letter3 TEXT NOT NULL, letter4 TEXT NOT NULL,"
    " letter5 TEXT NOT NULL, languageCode TEXT NOT NULL, hasAccent INTEGER NOT NULL,"
    " PRIMARY KEY (languageCode, letter1, letter2, letter3, letter4, letter5)) WITHOUT ROWID;";

const char* const INSERT_WORD = "INSERT INTO WordsData (languageCode, word, hasAccent) VALUES (?, ?, ?);";
const char* const INSERT_LETTERS =
    "INSERT INTO SeparateLettersWords (letter1, letter2, letter3, letter4, letter5, languageCode, hasAccent)"
    " VALUES (?, ?, ?, ?, ?, ?, ?);";

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) {
        return true;
    }
    error = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

Statement Prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    }
    return Statement(statement);
}

bool Step(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool InsertLanguage(sqlite3* db, sqlite3_stmt* insertWord, sqlite3_stmt* insertLetters, const LanguageWords& language,
                    std::string& error) {
    for (const RankedWord& ranked : language.pool) {
        BindText(insertWord, 1, language.languageCode);
        BindText(insertWord, 2, ranked.word);
        sqlite3_bind_int(insertWord, 3, language.guesses.at(ranked.word) ? 1 : 0);
        if (!Step(db, insertWord, error)) {
            return false;
        }
    }
    for (const auto& [word, hasAccent] : language.guesses) {
        const auto letters = Unicode::Decode(word);
        if (!letters || letters->size() != 5) {
            error = "not a five-letter word: " + word;
            return false;
        }
        for (int i = 0; i < 5; ++i) {
            BindText(insertLetters, i + 1, Unicode::Encode((*letters)[static_cast<size_t>(i)]));
        }
        BindText(insertLetters, 6, language.languageCode);
        sqlite3_bind_int(insertLetters, 7, hasAccent ? 1 : 0);
        if (!Step(db, insertLetters, error)) {
            return false;
        }
    }
    return true;
}

bool InsertAll(sqlite3* db, const std::vector<LanguageWords>& languages, std::string& error) {
    const Statement insertWord = Prepare(db, INSERT_WORD, error);
    const Statement insertLetters = Prepare(db, INSERT_LETTERS, error);
    if (!insertWord || !insertLetters) {
        return false;
    }
    for (const LanguageWords& language : languages) {
        if (!InsertLanguage(db, insertWord.get(), insertLetters.get(), language, error)) {
            return false;
        }
    }
    return true;
}

bool Fill(sqlite3* db, const std::vector<LanguageWords>& languages, std::string& error) {
    // Nothing is read back before the rename, so the inserts need no journal; the final VACUUM
    // rewrites the file compactly and syncs it.
    if (!Execute(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", error) ||
        !Execute(db, SCHEMA, error) || !Execute(db, "BEGIN;", error) || !InsertAll(db, languages, error) ||
        !Execute(db, "COMMIT;", error)) {
        return false;
    }
    const std::string version = "PRAGMA user_version = " + std::to_string(DictionaryWriter::FORMAT_VERSION) + ";";
    return Execute(db, version.c_str(), error) && Execute(db, "PRAGMA synchronous = FULL;", error) &&
           Execute(db, "VACUUM;", error);
}

} // namespace

bool DictionaryWriter::Write(const std::string& path, const std::vector<LanguageWords>& languages, std::string& error) {
    namespace fs = std::filesystem;
    const std::string temporary = path + ".tmp";
    std::error_code ignored;
    fs::remove(temporary, ignored);
    bool written = false;
    {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Database db(raw);
        if (opened != SQLITE_OK) {
            error = "cannot create " + temporary + ": " + (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory");
        } else {
            written = Fill(db.get(), languages, error);
        }
    }
    if (!written) {
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code renameError;
    fs::rename(temporary, path, renameError);
    if (renameError) {
        error = "cannot rename " + temporary + " to " + path + ": " + renameError.message();
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace words
