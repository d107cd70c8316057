#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/GuessData.h"
#include "data/LevelProgress.h"
#include "core/Singleton.h"
#include "platform/engine/Event.h"

// The level catalogue of the current language: the level to play and its word, whether a typed
// word counts, the board of the level being played, map numbers and bonus coins. The current
// language is read from the localisation package at every call, never kept here. Lives for the
// whole run: it receives the word lists once, when the remote configuration has loaded.
class LevelManager : public Singleton<LevelManager> {
public:
    // One language's level words, in level order, separated by commas.
    struct WordsData {
        std::string languageCode;
        std::string words;

        // Drops every space (the cleaned text replaces `words`), then splits at every comma,
        // keeping empty pieces: entry i is the word of level i + 1.
        std::vector<std::string> WordsArray();
    };

    static constexpr const char* LEVEL_PROGRESS_FILE_NAME = "level_progress_{languageCode}.json";
    static constexpr const char* GUESSING_WORD_KEY = "guessing_word_";
    // Holds the level whose result has been counted, per language ("result_counted_en").
    static constexpr const char* RESULT_COUNTED_KEY = "result_counted_";
    static constexpr int32_t LEVELS_PER_MAP = 20;
    static constexpr size_t WORD_LENGTH = 5;
    static constexpr size_t BOARD_ROWS = 6;

    LevelManager();

    // The shipped level list of a language (the built-in "words_data", never the remote one),
    // lower case, in level order; empty for a language it lacks.
    static std::vector<std::string> ShippedLevelWords(const std::string& languageCode);

    // The word lists as last read from the configuration (none before that).
    std::vector<WordsData> data;
    // Lower-case list words per language: each is a valid guess in its language. A set, as every
    // typed guess is looked up here before the dictionary is asked.
    std::map<std::string, std::unordered_set<std::string>> runtimeWords;

    int32_t CurrentLevel() const { return currentLevel_; }
    // Lower case once set.
    const std::string& WordToGuess() const { return wordToGuess_; }

    // Makes the level to play current and chooses its word (kept in the store until it ends).
    void SetData();
    // A word of the language's level list, or of its dictionary; any case.
    bool IsValidWord(const std::string& word, const std::string& languageCode) const;
    // The recorded guesses of a level; 0 when it has no record.
    int32_t GetNumberOfGuessesToCompleteLevel(int32_t level, const std::string& languageCode) const;
    // BonusCoins for every guess left over; 0 for no guesses.
    int32_t GetBonusCoins(int32_t guessesUsed) const;
    // Records the end of the current level: guesses of a win, -1 for a loss.
    // Records the end of the current level once: true when its record is on disk (written now
    // or before), false when it could not be written (the caller keeps the board to try again).
    bool CompleteCurrentLevel(int32_t guesses);
    // Whether the coins and statistics of the current level's result have been counted, and
    // marking them counted. The mark goes with the payment into one write of the key-value store,
    // so a kill at any moment counts a result once or not at all.
    bool IsResultCounted() const;
    void MarkResultCounted() const;
    // Saves the board of the current level. False (logged) when it could not be written.
    bool SetProgress(const std::vector<GuessData>& guessesTried);
    // Empties the saved board and forgets the stored word. False (logged) on a write failure.
    bool ResetProgress();
    // Sets up the level to play and saves its empty board, so that the level counts as started
    // from now on: the map takes a level's price only after this, so a game stopped between the
    // two never charges twice.
    bool SaveStartedLevel();
    // The saved board of the current level, or none.
    std::optional<LevelProgress> GetLevelInProgress() const;

    // One more than the highest finished level of the current language.
    static int32_t GetLevelToPlay();
    static int32_t GetUnlockedMapNumber();
    // 20 levels per map: 1-20 on map 1, 21-40 on map 2...
    static int32_t GetMapNumber(int32_t level);
    // Whether the level to play has a saved board.
    static bool HasLevelInProgress();

protected:
    void AddDependentComponents() override {}
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;
    void Update() override;
    // Replaces the base's destruction steps: the configuration handler goes, and the progress
    // files not made yet are made.
    void OnDestroy() override;

private:
    void SetupFiles();
    // Creates the next progress file still missing; false when none is.
    bool CreateNextMissingFile();
    void SetupLanguages();
    void OnFetchedRemoteConfig();
    // False when the text is not a word-list record (nothing is then read).
    bool ReadWordLists(const std::string& json);
    void SetWord();
    std::optional<std::string> GetListWord();
    static std::string GetRuntimeWord();
    static std::string GetGuessingWordKey();
    static std::filesystem::path GetLevelProgressFilePath(const std::string& languageCode);
    static std::optional<LevelProgress> FetchLevelInProgress(int32_t currentLevel);
    // The saved board of the current language, of whatever level; a damaged file is set aside.
    static std::optional<LevelProgress> ReadSavedBoard();

    int32_t currentLevel_ = 0;
    std::string wordToGuess_;
    engine::Subscription fetchedSubscription_;
    // Progress files that do not exist yet, created one a frame after the frame the manager
    // started in (each is a durable write), and all at once when the manager goes.
    std::vector<std::filesystem::path> missingFiles_;
    int32_t startFrame_ = -1;
};
