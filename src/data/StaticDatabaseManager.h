#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/SqliteConnectionComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// The read-only word dictionary: is a word a word of a language, and a random level word. Every
// operation takes the language from its caller. A scene component with one shared instance that
// survives scene changes; its connection comes from the SQL access component beside it.
class StaticDatabaseManager : public engine::Component {
public:
    // A row of the table of whole words (the pool of random level words).
    struct WordsData {
        std::string languageCode;
        std::string word;
        int32_t hasAccent = 0;
        bool HasAccent() const { return hasAccent == 1; }
        static WordsData FromRow(const SqlRow& row);
    };
    // A row of the table of words split into letters.
    struct SeparateLettersWords {
        std::string letter1, letter2, letter3, letter4, letter5;
        std::string languageCode;
        int32_t hasAccent = 0;
        bool HasAccent() const { return hasAccent == 1; }
        static SeparateLettersWords FromRow(const SqlRow& row);
    };

    static constexpr const char* TEMPLATE_PATH = "StaticDatabaseManager";
    static constexpr const char* DATABASE_FILE_NAME = "dictionary.db";
    static constexpr const char* WORDS_BACKUP_RESOURCE = "remote_config_words_backup";
    // Random draws before the pool is searched for a word with five different letters.
    static constexpr int MAX_RANDOM_DRAWS = 50;

    static inline engine::Ref<StaticDatabaseManager> sharedInstance;
    static inline engine::Ref<SqliteConnectionComponent> dbManager;
    bool showDebugTrace = false;

    // True when the word (any case) stands in either table for that language.
    static bool IsValidWord(const std::string& word, const std::string& languageCode);
    // A random word of the language whose letters are all different, as stored. Always ends:
    // after MAX_RANDOM_DRAWS draws it searches the whole pool, then the built-in word lists.
    // Empty (logged) only when neither holds any five-letter word.
    static std::string GetRandomWord(const std::string& languageCode);
    // No code point appears twice (case-sensitive). Empty and one-letter words are unique.
    static bool AreLettersUnique(std::string_view word);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Initialize();
    // The connection, taken from the shared instance now when it has not started yet.
    static SqliteConnection* Connection();
    static void BeginTransaction();
    static void EndTransaction();
    static std::string PickUniqueFromPool(const std::string& languageCode);
    static std::string PickFromBackup(const std::string& languageCode);
};
