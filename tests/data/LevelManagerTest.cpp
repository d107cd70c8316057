#include "data/LevelManager.h"

#include <gtest/gtest.h>

#include "data/GameDataTest.h"
#include "data/ProgressStore.h"
#include "data/StaticDatabaseManager.h"
#include "core/Utf8Letters.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"

using engine::KeyValueStore;
using l10n::LocalizationManager;

namespace {

class LevelManagerTest : public test_data::GameDataTest {
protected:
    // The manager, started (files set up, listening for the configuration).
    LevelManager& StartManager() {
        LevelManager* manager = LevelManager::Instance();
        Step();
        return *manager;
    }
    LevelManager& StartWithWords(const std::string& englishWords) {
        LevelManager& manager = StartManager();
        LoadRemoteConfig({{"words_data", WordsData({{{"languageCode", "en"}, {"words", englishWords}}})}});
        return manager;
    }
    // Plays the current level to its end, as the gameplay screen does.
    static void FinishLevel(LevelManager& manager, int guesses) {
        manager.ResetProgress();
        manager.CompleteCurrentLevel(guesses);
    }
    static bool IsUsableDictionaryWord(const std::string& word, const std::string& code) {
        return utf8_letters::Count(word) == 5 && StaticDatabaseManager::AreLettersUnique(word) &&
               StaticDatabaseManager::IsValidWord(word, code);
    }
    // The shipped level list of a language.
    static std::vector<std::string> BuiltInWords(const std::string& languageCode) {
        const auto backup = nlohmann::json::parse(*engine::Resources::LoadText("remote_config_words_backup"));
        for (const auto& entry : backup.at("data")) {
            if (entry.at("languageCode") == languageCode) {
                return LevelManager::WordsData{languageCode, entry.at("words").get<std::string>()}.WordsArray();
            }
        }
        return {};
    }
    static GuessData Row(const std::string& letters, LetterState state = LetterState::kDefault) {
        GuessData row{std::vector<GuessCharacterData>{}};
        for (const std::string& letter : utf8_letters::Split(letters)) {
            row.charactersData->push_back({letter, state});
        }
        return row;
    }
    static std::vector<GuessData> Board(std::vector<GuessData> rows) {
        rows.resize(6, GuessData{std::vector<GuessCharacterData>{}});
        return rows;
    }
};

TEST(LevelManagerMapTest, TwentyLevelsToAMap) {
    const std::pair<int, int> cases[] = {{1, 1}, {19, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {161, 9}};
    for (const auto& [level, map] : cases) {
        EXPECT_EQ(LevelManager::GetMapNumber(level), map) << "level " << level;
    }
}

TEST_F(LevelManagerTest, BonusCoinsForGuessesLeftOver) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig();  // bonus_coins defaults to 10
    const std::pair<int, int> cases[] = {{1, 50}, {2, 40}, {3, 30}, {5, 10}, {6, 0}, {0, 0}, {-1, 0}};
    for (const auto& [guesses, bonus] : cases) {
        EXPECT_EQ(manager.GetBonusCoins(guesses), bonus) << guesses << " guesses";
    }
}

TEST_F(LevelManagerTest, LevelToPlayFollowsTheRecordsOfTheCurrentLanguage) {
    StartManager();
    EXPECT_EQ(LevelManager::GetLevelToPlay(), 1);
    EXPECT_EQ(LevelManager::GetUnlockedMapNumber(), 1);
    RecordLevels(1, 19, "en");
    DynamicDatabaseManager::CompletedLevel(20, -1, "lost", "en");  // a loss moves on too
    RecordLevels(1, 30, "it");
    EXPECT_EQ(LevelManager::GetLevelToPlay(), 21);
    EXPECT_EQ(LevelManager::GetUnlockedMapNumber(), 2);
}

TEST_F(LevelManagerTest, ListWordsByLevelThenAKeptDictionaryWord) {
    LevelManager& manager = StartWithWords("crane, slate ,trace,");
    for (const char* expected : {"crane", "slate", "trace"}) {
        manager.SetData();
        EXPECT_EQ(manager.WordToGuess(), expected);
        EXPECT_EQ(KeyValueStore::GetString("guessing_word_en"), expected);
        FinishLevel(manager, 4);
    }

    // Level 4 is the empty piece after the trailing comma: a dictionary word, kept while the
    // level is interrupted and set up again.
    manager.SetData();
    ASSERT_EQ(manager.CurrentLevel(), 4);
    const std::string level4 = manager.WordToGuess();
    EXPECT_TRUE(IsUsableDictionaryWord(level4, "en")) << level4;
    EXPECT_EQ(KeyValueStore::GetString("guessing_word_en"), level4);
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), level4);

    FinishLevel(manager, -1);
    EXPECT_FALSE(KeyValueStore::HasKey("guessing_word_en"));
    manager.SetData();
    EXPECT_EQ(manager.CurrentLevel(), 5);
    EXPECT_TRUE(IsUsableDictionaryWord(manager.WordToGuess(), "en"));
    EXPECT_EQ(KeyValueStore::GetString("guessing_word_en"), manager.WordToGuess());
}

TEST_F(LevelManagerTest, ListWordInCapitalsIsUsedInLowerCase) {
    LevelManager& manager = StartWithWords("CRANE,ÄRGER");
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), "crane");
    FinishLevel(manager, 2);
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), "ärger");
    EXPECT_EQ(KeyValueStore::GetString("guessing_word_en"), "ärger");
}

TEST_F(LevelManagerTest, ListEntryThatIsNotFiveLettersGivesADictionaryWord) {
    for (const char* entry : {"", "crab", "cranes", "cr4ne", "cr-ne"}) {
        SCOPED_TRACE(entry);
        RemoteConfigManager::Reset();
        engine::Engine::Reset();
        KeyValueStore::OpenInMemory();
        RegisterDataTemplates();
        LevelManager& manager = StartWithWords(std::string(entry) + ",crane");
        manager.SetData();
        EXPECT_NE(manager.WordToGuess(), entry);
        EXPECT_TRUE(IsUsableDictionaryWord(manager.WordToGuess(), "en")) << manager.WordToGuess();
    }
}

TEST_F(LevelManagerTest, ListWordsAreValidGuessesOnlyInTheirOwnLanguage) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig({{"words_data", WordsData({{{"languageCode", "en"}, {"words", "qzxjv,Crane"}},
                                                {{"languageCode", "it"}, {"words", "wqkyx"}}})}});
    ASSERT_FALSE(StaticDatabaseManager::IsValidWord("qzxjv", "en"));
    EXPECT_TRUE(manager.IsValidWord("qzxjv", "en"));
    EXPECT_TRUE(manager.IsValidWord("QZXJV", "en"));
    EXPECT_TRUE(manager.IsValidWord("crane", "en"));
    EXPECT_FALSE(manager.IsValidWord("wqkyx", "en"));
    EXPECT_TRUE(manager.IsValidWord("wqkyx", "it"));
    EXPECT_TRUE(manager.IsValidWord("House", "en"));  // from the dictionary
    EXPECT_FALSE(manager.IsValidWord("xxxxx", "en"));
}

TEST_F(LevelManagerTest, WithoutRemoteListsTheBuiltInListsServe) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig();  // words_data is empty by default
    const std::vector<std::string> words = BuiltInWords("en");
    ASSERT_GE(words.size(), 2u);
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), utf8_letters::ToLower(words[0]));
    EXPECT_TRUE(manager.IsValidWord(words[1], "en"));
}

// An operator's broken record must not turn every level into a random word, and must be seen.
TEST_F(LevelManagerTest, MalformedWordListsKeepTheBuiltInListsAndAreLogged) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig({{"words_data", "{\"data\":[{\"languageCode\":\"en\",\"words\":\"crane\"}"}});
    const auto backup = nlohmann::json::parse(*engine::Resources::LoadText("remote_config_words_backup"));
    EXPECT_EQ(manager.data.size(), backup.at("data").size());
    EXPECT_TRUE(Logged("words_data"));
    manager.SetData();
    EXPECT_NE(manager.WordToGuess(), "crane");
    for (LevelManager::WordsData& entry : manager.data) {
        if (entry.languageCode == "en") {
            EXPECT_EQ(manager.WordToGuess(), utf8_letters::ToLower(entry.WordsArray().front()));
        }
    }
}

TEST_F(LevelManagerTest, ListPiecesLoseEveryKindOfWhiteSpace) {
    LevelManager::WordsData entry{"en", " crane,\tslate\n,\r\ntrace ,\v\f,"};
    EXPECT_EQ(entry.WordsArray(), (std::vector<std::string>{"crane", "slate", "trace", "", ""}));
}

TEST_F(LevelManagerTest, DuplicateLanguageKeepsTheFirstListAndStopsBuildingValidWords) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig({{"words_data", WordsData({{{"languageCode", "en"}, {"words", "qzxjv"}},
                                                {{"languageCode", "it"}, {"words", "wqkyx"}},
                                                {{"languageCode", "en"}, {"words", "jqvzx"}},
                                                {{"languageCode", "fr"}, {"words", "kxqzw"}}})}});
    EXPECT_EQ(manager.data.size(), 4u);
    EXPECT_TRUE(manager.runtimeWords.contains("it"));
    EXPECT_FALSE(manager.runtimeWords.contains("fr"));
    EXPECT_FALSE(manager.IsValidWord("jqvzx", "en"));
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), "qzxjv");
}

TEST_F(LevelManagerTest, ProgressRoundTripWithExactFile) {
    LevelManager& manager = StartWithWords("crane");
    manager.SetData();
    EXPECT_FALSE(manager.GetLevelInProgress().has_value());
    EXPECT_FALSE(LevelManager::HasLevelInProgress());

    GuessData partial = Row("s");
    partial.charactersData->resize(5);
    (*partial.charactersData)[2] = {"a", LetterState::kPresentCorrectPosition};
    const std::vector<GuessData> board = Board({Row("slate"), partial});
    ASSERT_TRUE(manager.SetProgress(board));

    const std::string empty = R"({"charactersData":[]})";
    const std::string slot0 = R"({"character":"","state":0})";
    EXPECT_EQ(ProgressStore::ReadText(DataFile("level_progress_en.json")),
              R"({"levelNumber":1,"guesses":[{"charactersData":[{"character":"s","state":0},{"character":"l","state":0},)"
              R"({"character":"a","state":0},{"character":"t","state":0},{"character":"e","state":0}]},)"
              R"({"charactersData":[{"character":"s","state":0},)" +
                  slot0 + R"(,{"character":"a","state":3},)" + slot0 + "," + slot0 + "]}," + empty + "," + empty +
                  "," + empty + "," + empty + "]}");

    const auto restored = manager.GetLevelInProgress();
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->levelNumber, 1);
    EXPECT_EQ(restored->guesses, board);
    EXPECT_TRUE(LevelManager::HasLevelInProgress());

    ASSERT_TRUE(manager.ResetProgress());
    EXPECT_EQ(ProgressStore::ReadText(DataFile("level_progress_en.json")), "");
    EXPECT_FALSE(KeyValueStore::HasKey("guessing_word_en"));
    EXPECT_FALSE(manager.GetLevelInProgress().has_value());
}

TEST_F(LevelManagerTest, ProgressOfAnotherLevelOrMalformedGivesAFreshLevel) {
    LevelManager& manager = StartWithWords("crane");
    RecordLevels(1, 7, "en");
    manager.SetData();
    ASSERT_EQ(manager.CurrentLevel(), 8);
    for (const char* text : {R"({"levelNumber":7,"guesses":[]})", "{\"levelNumber\":8,\"guesses\":[",
                             "\xff\xfe garbage", "[]", R"({"levelNumber":"8"})"}) {
        WriteFile(DataFile("level_progress_en.json"), text);
        EXPECT_FALSE(manager.GetLevelInProgress().has_value()) << text;
        EXPECT_FALSE(LevelManager::HasLevelInProgress()) << text;
    }
    WriteFile(DataFile("level_progress_en.json"), R"({"levelNumber":8,"guesses":[]})");
    EXPECT_TRUE(manager.GetLevelInProgress().has_value());
}

TEST_F(LevelManagerTest, SwitchingLanguageSwitchesFileStoredWordAndLevel) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig({{"words_data", WordsData({{{"languageCode", "en"}, {"words", "crane,slate"}},
                                                {{"languageCode", "it"}, {"words", "pizza,treno,campo"}}})}});
    RecordLevels(1, 1, "en");
    RecordLevels(1, 2, "it");
    manager.SetData();
    ASSERT_EQ(manager.WordToGuess(), "slate");
    ASSERT_TRUE(manager.SetProgress(Board({Row("crane")})));

    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("it"));
    EXPECT_EQ(LevelManager::GetLevelToPlay(), 3);
    EXPECT_FALSE(LevelManager::HasLevelInProgress());
    manager.SetData();
    EXPECT_EQ(manager.WordToGuess(), "campo");
    EXPECT_EQ(KeyValueStore::GetString("guessing_word_it"), "campo");
    ASSERT_TRUE(manager.SetProgress(Board({Row("treno")})));
    manager.ResetProgress();
    EXPECT_EQ(KeyValueStore::GetString("guessing_word_en"), "slate");

    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("en"));
    manager.SetData();
    const auto resumed = manager.GetLevelInProgress();
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->levelNumber, 2);
    EXPECT_EQ(resumed->guesses[0].Word(), "crane");
}

// A player of an earlier version, with other level lists: 41 levels recorded and level 42
// half played. The shipped lists now hold other words; the started level keeps its word and
// board, the records stay, and the next level takes the new list's word.
TEST_F(LevelManagerTest, ProgressAndRecordsOfAnEarlierVersionSurviveNewWordLists) {
    LevelManager& manager = StartManager();
    LoadRemoteConfig();  // the built-in lists
    const std::vector<std::string> words = BuiltInWords("en");
    ASSERT_GE(words.size(), 43u);
    const std::string oldWord = words[41] == "crane" ? "slate" : "crane";
    RecordLevels(1, 41, "en", 4);
    KeyValueStore::SetString("guessing_word_en", oldWord);
    const std::string board = R"({"levelNumber":42,"guesses":[{"charactersData":[{"character":"t","state":0},)"
                              R"({"character":"r","state":0},{"character":"a","state":0},{"character":"c","state":0},)"
                              R"({"character":"e","state":0}]}]})";
    WriteFile(DataFile("level_progress_en.json"), board);

    manager.SetData();
    EXPECT_EQ(manager.CurrentLevel(), 42);
    EXPECT_EQ(manager.WordToGuess(), oldWord);
    const auto resumed = manager.GetLevelInProgress();
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->guesses[0].Word(), "trace");
    manager.SetData();  // interrupted and opened again
    EXPECT_EQ(manager.WordToGuess(), oldWord);
    for (int level = 1; level <= 41; ++level) {
        EXPECT_EQ(manager.GetNumberOfGuessesToCompleteLevel(level, "en"), 4) << level;
    }

    FinishLevel(manager, 5);
    EXPECT_EQ(manager.GetNumberOfGuessesToCompleteLevel(42, "en"), 5);
    manager.SetData();
    EXPECT_EQ(manager.CurrentLevel(), 43);
    EXPECT_EQ(manager.WordToGuess(), utf8_letters::ToLower(words[42]));
}

TEST_F(LevelManagerTest, StartMigratesTheOldFileAndCreatesEmptyFilesForEnabledLanguages) {
    WriteFile(DataFile("level_progress.json"), R"({"levelNumber":3,"wordsTried":["crane","slate"]})");
    StartManager();
    EXPECT_FALSE(ProgressStore::Exists(DataFile("level_progress.json")));
    const auto english = LevelProgress::FromJson(*ProgressStore::ReadText(DataFile("level_progress_en.json")));
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->levelNumber, 3);
    ASSERT_EQ(english->guesses.size(), 2u);
    EXPECT_EQ(english->guesses[1].Word(), "slate");
    EXPECT_EQ((*english->guesses[1].charactersData)[0].state, LetterState::kDefault);
    Step(static_cast<int>(LocalizationManager::EnabledLanguageCodes().size()));
    for (const std::string& code : LocalizationManager::EnabledLanguageCodes()) {
        if (code != "en") {
            EXPECT_EQ(ProgressStore::ReadText(DataFile("level_progress_" + code + ".json")), "") << code;
        }
    }
}

TEST_F(LevelManagerTest, ANewPlayersProgressFilesAreMadeAfterTheFirstFrameOrOnQuit) {
    const auto existing = [this] {
        int count = 0;
        for (const std::string& code : LocalizationManager::EnabledLanguageCodes()) {
            count += ProgressStore::Exists(DataFile("level_progress_" + code + ".json")) ? 1 : 0;
        }
        return count;
    };
    const int languages = static_cast<int>(LocalizationManager::EnabledLanguageCodes().size());
    ASSERT_GT(languages, 1);
    for (const bool quitEarly : {false, true}) {
        SCOPED_TRACE(quitEarly ? "quit after the first frame" : "played on");
        for (const std::string& code : LocalizationManager::EnabledLanguageCodes()) {
            std::filesystem::remove(DataFile("level_progress_" + code + ".json"));
        }
        LevelManager* manager = LevelManager::Instance();
        Step();  // the first frame
        EXPECT_EQ(existing(), 0) << "no progress file is written in the first frame";
        if (quitEarly) {
            engine::GameObject::DestroyImmediate(&manager->GetGameObject());
            EXPECT_EQ(existing(), languages);
            continue;
        }
        Step();
        EXPECT_EQ(existing(), 1) << "one a frame";
        Step(languages);
        EXPECT_EQ(existing(), languages);
        engine::GameObject::DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(LevelManagerTest, EnabledLanguagesFromTheConfiguration) {
    struct Case {
        const char* json;
        std::vector<std::string> enabled;
    };
    const std::vector<std::string> all = LocalizationManager::KnownLanguageCodes();
    const Case cases[] = {
        {R"({"enabledLanguages":["en","de"]})", {"en", "de"}},
        {"", all},                                   // nothing configured: as shipped
        {R"({"enabledLanguages":["xx"]})", all},     // no language of ours: nothing changes
        {R"({"enabledLanguages":"en"})", all},       // not a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RemoteConfigManager::Reset();
        LocalizationManager::Reset();
        LocalizationManager::Initialize(engine::Resources::AssetPath("l10n"));
        engine::Engine::Reset();
        KeyValueStore::OpenInMemory();
        RegisterDataTemplates();
        StartManager();
        LoadRemoteConfig({{"enabled_languages", c.json}});
        std::vector<std::string> enabled = LocalizationManager::EnabledLanguageCodes();
        std::vector<std::string> expected = c.enabled;
        std::sort(enabled.begin(), enabled.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(enabled, expected);
    }
}

}  // namespace
