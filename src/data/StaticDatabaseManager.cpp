#include "data/StaticDatabaseManager.h"

#include <utf8proc.h>

#include <nlohmann/json.hpp>
#include <random>

#include "data/DataTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

const char* const SEPARATE_LETTERS_QUERY =
    "SELECT * FROM SeparateLettersWords WHERE languageCode = ? AND letter1 = ? AND letter2 = ? AND letter3 = ? "
    "AND letter4 = ? AND letter5 = ? LIMIT 1;";
const char* const WORDS_QUERY = "SELECT * FROM WordsData WHERE languageCode = ? AND word = ?";
const char* const RANDOM_WORD_QUERY = "SELECT * FROM WordsData WHERE languageCode = ? ORDER BY RANDOM() LIMIT 1;";
const char* const POOL_QUERY = "SELECT word FROM WordsData WHERE languageCode = ?";

constexpr size_t WORD_LENGTH = 5;

// The code points of a UTF-8 text, each as its own string; bytes that are not UTF-8 stand alone.
std::vector<std::string> SplitCodePoints(std::string_view text) {
    std::vector<std::string> letters;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t offset = 0;
    while (offset < size) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes + offset, size - offset, &codePoint);
        if (length <= 0) {
            length = 1;
        }
        letters.emplace_back(text.substr(static_cast<size_t>(offset), static_cast<size_t>(length)));
        offset += length;
    }
    return letters;
}

std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string& letter : SplitCodePoints(text)) {
        utf8proc_int32_t codePoint = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(letter.data());
        if (utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(letter.size()), &codePoint) <= 0) {
            out += letter;
            continue;
        }
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_tolower(codePoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(written));
    }
    return out;
}

bool IsUsableLevelWord(std::string_view word) {
    return SplitCodePoints(word).size() == WORD_LENGTH && StaticDatabaseManager::AreLettersUnique(word);
}

std::mt19937& Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

template <typename T>
const T& PickOne(const std::vector<T>& items) {
    std::uniform_int_distribution<size_t> pick(0, items.size() - 1);
    return items[pick(Random())];
}

// The level words of one language in the built-in lists (the "words_data" layout: one entry per
// language, its words separated by commas).
std::vector<std::string> BackupWords(const std::string& languageCode) {
    std::vector<std::string> words;
    const auto text = engine::Resources::LoadText(StaticDatabaseManager::WORDS_BACKUP_RESOURCE);
    if (!text) {
        return words;
    }
    try {
        const auto json = nlohmann::json::parse(*text);
        for (const auto& entry : json.at("data")) {
            if (entry.value("languageCode", "") != languageCode) {
                continue;
            }
            std::string list = entry.value("words", "");
            std::erase(list, ' ');
            size_t start = 0;
            while (start <= list.size()) {
                const size_t comma = std::min(list.find(',', start), list.size());
                words.push_back(ToLower(std::string_view(list).substr(start, comma - start)));
                start = comma + 1;
            }
            break;
        }
    } catch (const std::exception&) {
        engine::Log::Error(std::string("Dictionary: the built-in word lists \"") +
                           StaticDatabaseManager::WORDS_BACKUP_RESOURCE + "\" are malformed");
    }
    return words;
}

}  // namespace

StaticDatabaseManager::WordsData StaticDatabaseManager::WordsData::FromRow(const SqlRow& row) {
    return {row.GetText("languageCode"), row.GetText("word"), static_cast<int32_t>(row.GetInt("hasAccent"))};
}

StaticDatabaseManager::SeparateLettersWords StaticDatabaseManager::SeparateLettersWords::FromRow(const SqlRow& row) {
    return {row.GetText("letter1"),      row.GetText("letter2"), row.GetText("letter3"),
            row.GetText("letter4"),      row.GetText("letter5"), row.GetText("languageCode"),
            static_cast<int32_t>(row.GetInt("hasAccent"))};
}

void StaticDatabaseManager::Awake() {
    if (sharedInstance != nullptr && sharedInstance.Get() != this) {
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    sharedInstance = this;
    engine::GameObject::DontDestroyOnLoad(&GetGameObject());
}

void StaticDatabaseManager::Start() {
    if (sharedInstance.Get() != this) {
        return;
    }
    if (auto* sql = GetComponent<SqliteConnectionComponent>()) {
        dbManager = sql;
        sql->Connection();
    }
}

void StaticDatabaseManager::OnDestroy() {
    if (sharedInstance.Get() == this) {
        sharedInstance = nullptr;
        dbManager = nullptr;
    }
}

void StaticDatabaseManager::Initialize() {
    if (sharedInstance != nullptr) {
        return;
    }
    for (auto* live : engine::GameObject::FindObjectsOfType<StaticDatabaseManager>()) {
        if (!live->GetGameObject().IsPendingDestroy()) {
            sharedInstance = live;
            return;
        }
    }
    if (!engine::Resources::Exists(TEMPLATE_PATH)) {
        RegisterStaticDatabaseTemplate();
    }
    engine::Resources::Instantiate(TEMPLATE_PATH);
}

SqliteConnection* StaticDatabaseManager::Connection() {
    if (dbManager == nullptr && sharedInstance != nullptr) {
        auto* sql = sharedInstance->GetComponent<SqliteConnectionComponent>();
        if (sql == nullptr) {
            // A manager placed by hand without its access component: give it the shipped file.
            sql = sharedInstance->GetGameObject().AddComponent<SqliteConnectionComponent>();
            sql->databasePath = engine::Resources::AssetPath(DATABASE_FILE_NAME);
        }
        dbManager = sql;
    }
    if (dbManager == nullptr) {
        return nullptr;
    }
    SqliteConnection& connection = dbManager->Connection();
    return connection.IsOpen() ? &connection : nullptr;
}

void StaticDatabaseManager::BeginTransaction() {
    if (auto* db = Connection()) {
        db->BeginTransaction();
    }
}

void StaticDatabaseManager::EndTransaction() {
    if (auto* db = Connection()) {
        db->Commit();
    }
}

bool StaticDatabaseManager::IsValidWord(const std::string& word, const std::string& languageCode) {
    Initialize();
    SqliteConnection* db = Connection();
    if (db == nullptr) {
        return false;
    }
    const std::string lower = ToLower(word);
    std::vector<std::string> letters = SplitCodePoints(lower);
    letters.resize(WORD_LENGTH);  // a shorter word binds empty letters, which match nothing
    if (db->Exists(SEPARATE_LETTERS_QUERY,
                   {languageCode, letters[0], letters[1], letters[2], letters[3], letters[4]})) {
        return true;
    }
    return db->Exists(WORDS_QUERY, {languageCode, lower});
}

std::string StaticDatabaseManager::GetRandomWord(const std::string& languageCode) {
    Initialize();
    if (SqliteConnection* db = Connection()) {
        for (int draw = 0; draw < MAX_RANDOM_DRAWS; ++draw) {
            const auto row = db->QueryFirst(RANDOM_WORD_QUERY, {languageCode});
            if (!row) {
                break;  // no word at all for the language: drawing again cannot help
            }
            std::string word = WordsData::FromRow(*row).word;
            if (AreLettersUnique(word)) {
                return word;
            }
        }
    }
    std::string word = PickUniqueFromPool(languageCode);
    return word.empty() ? PickFromBackup(languageCode) : word;
}

std::string StaticDatabaseManager::PickUniqueFromPool(const std::string& languageCode) {
    SqliteConnection* db = Connection();
    if (db == nullptr) {
        return {};
    }
    std::vector<std::string> candidates;
    for (const SqlRow& row : db->Query(POOL_QUERY, {languageCode})) {
        std::string word = row.GetText("word");
        if (IsUsableLevelWord(word)) {
            candidates.push_back(std::move(word));
        }
    }
    return candidates.empty() ? std::string() : PickOne(candidates);
}

std::string StaticDatabaseManager::PickFromBackup(const std::string& languageCode) {
    engine::Log::Error("Dictionary: no word with five different letters for \"" + languageCode +
                       "\"; taking one from the built-in word lists");
    std::vector<std::string> candidates;
    for (std::string& word : BackupWords(languageCode)) {
        if (IsUsableLevelWord(word)) {
            candidates.push_back(std::move(word));
        }
    }
    if (candidates.empty()) {
        engine::Log::Error("Dictionary: the built-in word lists hold no usable word for \"" + languageCode + "\"");
        return {};
    }
    return PickOne(candidates);
}

bool StaticDatabaseManager::AreLettersUnique(std::string_view word) {
    const std::vector<std::string> letters = SplitCodePoints(word);
    for (size_t i = 0; i < letters.size(); ++i) {
        for (size_t j = i + 1; j < letters.size(); ++j) {
            if (letters[i] == letters[j]) {
                return false;
            }
        }
    }
    return true;
}
