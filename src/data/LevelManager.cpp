#include "data/LevelManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/DynamicDatabaseManager.h"
#include "data/ProgressStore.h"
#include "data/StaticDatabaseManager.h"
#include "core/Utf8Letters.h"
#include "platform/engine/Application.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"
#include "data/DataServices.h"

namespace {

const char* const WORDS_BACKUP_RESOURCE = "remote_config_words_backup";
const char* const LANGUAGE_CODE_PLACEHOLDER = "{languageCode}";

std::string CurrentLanguageCode() {
    return l10n::LocalizationManager::CurrentLanguageCode();
}

// A text field of a configuration record: missing or null reads as empty.
std::string TextField(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? std::string() : it->get<std::string>();
}

// The "data" entries of a "words_data" record; none when the text is not such a record.
std::optional<std::vector<LevelManager::WordsData>> ParseWordsDataCollection(const std::string& json) {
    try {
        const auto parsed = nlohmann::json::parse(json);
        const auto& entries = parsed.at("data");
        if (!entries.is_array()) {
            return std::nullopt;
        }
        std::vector<LevelManager::WordsData> data;
        for (const auto& entry : entries) {
            data.push_back({TextField(entry, "languageCode"), TextField(entry, "words")});
        }
        return data;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The codes of an "enabled_languages" record; none when the text is not such a record.
std::optional<std::vector<std::string>> ParseEnabledLanguages(const std::string& json) {
    try {
        const auto parsed = nlohmann::json::parse(json);
        auto it = parsed.find("enabledLanguages");
        if (it == parsed.end() || it->is_null()) {
            return std::vector<std::string>{};
        }
        return it->get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::vector<std::string> LevelManager::WordsData::WordsArray() {
    // Operators paste lists from anywhere: tabs and line breaks are as meaningless as spaces.
    std::erase_if(words, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = words.find(',', start);
        pieces.push_back(words.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

LevelManager::LevelManager() {
    // The word lists arrive once per run, so the manager must outlive every scene.
    dontDestroyOnLoad = true;
}

void LevelManager::Start() {
    fetchedSubscription_ = DataServices::Get().OnRemoteConfigFetched().Subscribe([this] { OnFetchedRemoteConfig(); });
    startFrame_ = engine::Time::FrameCount();
    SetupFiles();
}

void LevelManager::Update() {
    // Not in the frame that starts the game: a new player's first frame waits on no disk.
    if (engine::Time::FrameCount() != startFrame_) {
        CreateNextMissingFile();
    }
}

void LevelManager::OnDestroy() {
    fetchedSubscription_.Reset();
    while (CreateNextMissingFile()) {
    }
}

bool LevelManager::CreateNextMissingFile() {
    if (missingFiles_.empty()) {
        return false;
    }
    const std::filesystem::path file = missingFiles_.front();
    missingFiles_.erase(missingFiles_.begin());
    ProgressStore::EnsureExists(file);  // a save made since has created it already
    return true;
}

void LevelManager::SetData() {
    currentLevel_ = GetLevelToPlay();
    if (const auto saved = ReadSavedBoard(); saved && saved->levelNumber < currentLevel_) {
        // The board of a level already recorded: the game stopped between the record and the
        // clearing. Clear it now, so that level's stored word is not taken for this one.
        ResetProgress();
    }
    SetWord();
}

bool LevelManager::IsValidWord(const std::string& word, const std::string& languageCode) const {
    const std::string lower = utf8_letters::ToLower(word);
    if (auto it = runtimeWords.find(languageCode); it != runtimeWords.end() && it->second.contains(lower)) {
        return true;
    }
    return StaticDatabaseManager::IsValidLowerCaseWord(lower, languageCode);
}

int32_t LevelManager::GetNumberOfGuessesToCompleteLevel(int32_t level, const std::string& languageCode) const {
    return DynamicDatabaseManager::GetGuessesToCompleteLevel(level, languageCode);
}

int32_t LevelManager::GetBonusCoins(int32_t guessesUsed) const {
    if (guessesUsed < 1) {
        return 0;
    }
    return DataServices::Get().BonusCoins() * (6 - guessesUsed);
}

bool LevelManager::CompleteCurrentLevel(int32_t guesses) {
    const std::string language = CurrentLanguageCode();
    if (DynamicDatabaseManager::HasRecord(currentLevel_, language)) {
        return true;  // recorded before a kill or a second call: never twice
    }
    return DynamicDatabaseManager::CompletedLevel(currentLevel_, guesses, wordToGuess_, language);
}

bool LevelManager::IsResultCounted() const {
    return engine::KeyValueStore::GetInt(RESULT_COUNTED_KEY + CurrentLanguageCode(), 0) == currentLevel_;
}

void LevelManager::MarkResultCounted() const {
    engine::KeyValueStore::SetInt(RESULT_COUNTED_KEY + CurrentLanguageCode(), currentLevel_);
}

bool LevelManager::SetProgress(const std::vector<GuessData>& guessesTried) {
    const LevelProgress progress{currentLevel_, guessesTried};
    return ProgressStore::WriteAtomically(GetLevelProgressFilePath(CurrentLanguageCode()), progress.ToJson());
}

bool LevelManager::SaveStartedLevel() {
    SetData();
    return SetProgress(std::vector<GuessData>(BOARD_ROWS));
}

bool LevelManager::ResetProgress() {
    const bool written = ProgressStore::WriteAtomically(GetLevelProgressFilePath(CurrentLanguageCode()), "");
    engine::KeyValueStore::DeleteKey(GetGuessingWordKey());
    engine::KeyValueStore::DeleteKey(RESULT_COUNTED_KEY + CurrentLanguageCode());
    return written;
}

std::optional<LevelProgress> LevelManager::GetLevelInProgress() const {
    return FetchLevelInProgress(currentLevel_);
}

int32_t LevelManager::GetLevelToPlay() {
    return DynamicDatabaseManager::GetMaximumCompletedLevelNumber(CurrentLanguageCode()) + 1;
}

int32_t LevelManager::GetUnlockedMapNumber() {
    return GetMapNumber(GetLevelToPlay());
}

int32_t LevelManager::GetMapNumber(int32_t level) {
    return level / LEVELS_PER_MAP + (level % LEVELS_PER_MAP != 0 ? 1 : 0);
}

bool LevelManager::HasLevelInProgress() {
    return FetchLevelInProgress(GetLevelToPlay()).has_value();
}

void LevelManager::SetupFiles() {
    const std::filesystem::path dataDir = engine::Application::PersistentDataPath();
    ProgressStore::MigrateOldProgress(dataDir, GetLevelProgressFilePath("en"));
    // A missing file reads as no level in progress, and every save replaces the whole file, so
    // nothing waits on these: they are made over the next frames.
    for (const std::string& code : l10n::LocalizationManager::EnabledLanguageCodes()) {
        if (const auto file = GetLevelProgressFilePath(code); !ProgressStore::Exists(file)) {
            missingFiles_.push_back(file);
        }
    }
}

void LevelManager::OnFetchedRemoteConfig() {
    fetchedSubscription_.Reset();
    const std::string& json = DataServices::Get().WordsDataJson();
    if (json.empty() || !ReadWordLists(json)) {
        if (!json.empty()) {
            engine::Log::Warning("words_data of the remote configuration is not a word-list record; "
                                 "the built-in word lists are used");
        }
        ReadWordLists(engine::Resources::LoadText(WORDS_BACKUP_RESOURCE).value_or(""));
    }
    SetupLanguages();
}

std::vector<std::string> LevelManager::ShippedLevelWords(const std::string& languageCode) {
    const auto parsed = ParseWordsDataCollection(engine::Resources::LoadText(WORDS_BACKUP_RESOURCE).value_or(""));
    std::vector<std::string> words;
    for (WordsData entry : parsed.value_or(std::vector<WordsData>{})) {
        if (entry.languageCode != languageCode) {
            continue;
        }
        for (const std::string& word : entry.WordsArray()) {
            if (!word.empty()) {
                words.push_back(utf8_letters::ToLower(word));
            }
        }
    }
    return words;
}

bool LevelManager::ReadWordLists(const std::string& json) {
    auto parsed = ParseWordsDataCollection(json);
    if (!parsed) {
        return false;  // levels fall back to dictionary words
    }
    data = std::move(*parsed);
    for (WordsData& entry : data) {
        if (runtimeWords.contains(entry.languageCode)) {
            return true;  // a duplicate language: its list and the ones after it give no valid words
        }
        std::unordered_set<std::string> words;
        for (const std::string& word : entry.WordsArray()) {
            words.insert(utf8_letters::ToLower(word));
        }
        runtimeWords.emplace(entry.languageCode, std::move(words));
    }
    return true;
}

void LevelManager::SetupLanguages() {
    const std::string json = DataServices::Get().EnabledLanguagesJson();
    if (json.empty()) {
        return;  // every language keeps the state it ships with
    }
    const auto enabled = ParseEnabledLanguages(json);
    if (!enabled) {
        engine::Log::Warning("enabled_languages is not a list of language codes; the languages stay as they are");
        return;
    }
    const std::vector<std::string> known = l10n::LocalizationManager::KnownLanguageCodes();
    const bool namesAKnownLanguage =
        std::any_of(known.begin(), known.end(), [&](const std::string& code) { return Contains(*enabled, code); });
    if (!namesAKnownLanguage) {
        // Switching every language off would leave the player none to play in.
        engine::Log::Warning("enabled_languages names no language the game has; the languages stay as they are");
        return;
    }
    // Switch on first, so that switching the others off never meets a moment with none enabled.
    for (const std::string& code : known) {
        if (Contains(*enabled, code)) {
            l10n::LocalizationManager::SetLanguageEnabled(code, true);
        }
    }
    for (const std::string& code : known) {
        if (!Contains(*enabled, code)) {
            l10n::LocalizationManager::SetLanguageEnabled(code, false);
        }
    }
}

void LevelManager::SetWord() {
    // A level already started keeps the word it was started with, even when the word lists
    // have changed since (a new version of the game, a new remote list): its saved rows were
    // scored against that word, and hint letters came from it.
    const std::string stored = engine::KeyValueStore::GetString(GetGuessingWordKey(), "");
    if (utf8_letters::IsWordOfLetters(stored, WORD_LENGTH) && FetchLevelInProgress(currentLevel_)) {
        wordToGuess_ = utf8_letters::ToLower(stored);
        engine::KeyValueStore::SetString(GetGuessingWordKey(), wordToGuess_);
        return;
    }
    const std::optional<std::string> listWord = GetListWord();
    wordToGuess_ = utf8_letters::ToLower(listWord ? *listWord : GetRuntimeWord());
    engine::KeyValueStore::SetString(GetGuessingWordKey(), wordToGuess_);
}

std::optional<std::string> LevelManager::GetListWord() {
    const std::string code = CurrentLanguageCode();
    auto entry = std::find_if(data.begin(), data.end(), [&](const WordsData& d) { return d.languageCode == code; });
    if (entry == data.end() || currentLevel_ < 1) {
        return std::nullopt;
    }
    const std::vector<std::string> words = entry->WordsArray();
    const auto index = static_cast<size_t>(currentLevel_ - 1);
    if (index >= words.size() || !utf8_letters::IsWordOfLetters(words[index], WORD_LENGTH)) {
        return std::nullopt;  // no list word for this level, or one that cannot be guessed
    }
    return words[index];
}

std::string LevelManager::GetRuntimeWord() {
    const std::string stored = engine::KeyValueStore::GetString(GetGuessingWordKey(), "");
    if (!stored.empty()) {
        return stored;
    }
    return StaticDatabaseManager::GetRandomWord(CurrentLanguageCode());
}

std::string LevelManager::GetGuessingWordKey() {
    return GUESSING_WORD_KEY + CurrentLanguageCode();
}

std::filesystem::path LevelManager::GetLevelProgressFilePath(const std::string& languageCode) {
    std::string name = LEVEL_PROGRESS_FILE_NAME;
    name.replace(name.find(LANGUAGE_CODE_PLACEHOLDER), std::char_traits<char>::length(LANGUAGE_CODE_PLACEHOLDER),
                 languageCode);
    return std::filesystem::path(engine::Application::PersistentDataPath()) / name;
}

std::optional<LevelProgress> LevelManager::FetchLevelInProgress(int32_t currentLevel) {
    auto progress = ReadSavedBoard();
    if (!progress || progress->levelNumber != currentLevel) {
        return std::nullopt;
    }
    return progress;
}

std::optional<LevelProgress> LevelManager::ReadSavedBoard() {
    const std::filesystem::path file = GetLevelProgressFilePath(CurrentLanguageCode());
    const auto text = ProgressStore::ReadText(file);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    auto progress = LevelProgress::FromJson(*text);
    if (!progress) {
        ProgressStore::SetAsideDamaged(file);
    }
    return progress;
}
