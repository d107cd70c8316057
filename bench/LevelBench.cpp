#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "data/DataTemplates.h"
#include "data/LevelManager.h"
#include "data/StaticDatabaseManager.h"
#include "platform/cloud/RemoteConfigService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/l10n/LocalizationManager.h"
#include "services/RemoteConfigManager.h"

namespace {

namespace fs = std::filesystem;

// The game as it runs: real assets, a data folder on disk with a real key-value store, the
// built-in word lists loaded, English current, a level set up.
class LevelWorld {
public:
    LevelWorld() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        std::string pattern = (fs::temp_directory_path() / "quillet-levelbench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::KeyValueStore::Open((dir_ / "prefs.db").string());
        engine::Resources::SetAssetsDir(QUILLET_BENCH_ASSETS);
        l10n::LocalizationManager::Initialize(engine::Resources::AssetPath("l10n"));
        l10n::LocalizationManager::SetCurrentLanguage("en");
        RemoteConfigManager::Reset();
        RegisterDataTemplates();
        manager = LevelManager::Instance();
        engine::Engine::Step(1.0f / 60.0f);
        LoadConfiguration();
        manager->SetData();
    }
    ~LevelWorld() {
        RemoteConfigManager::Reset();
        engine::Engine::Reset();
        engine::KeyValueStore::Close();
        l10n::LocalizationManager::Reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        engine::Log::SetSink({});
    }

    LevelManager* manager = nullptr;

private:
    void LoadConfiguration() {
        const fs::path document = dir_ / "config.json";
        std::ofstream(document) << "{}";  // every key at its default: the built-in word lists
        RemoteConfigService::SetConfigUrl("file://" + document.string());
        bool fetched = false;
        auto subscription = RemoteConfigManager::OnFetched().Subscribe([&] { fetched = true; });
        RemoteConfigManager::Initialize();
        for (int i = 0; i < 5000 && !fetched; ++i) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path dir_;
};

std::vector<std::string> EnglishWords(const char* sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    const std::string path = engine::Resources::AssetPath(StaticDatabaseManager::DATABASE_FILE_NAME);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (s != nullptr && sqlite3_step(s) == SQLITE_ROW) {
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// Guesses that are words: dictionary words in capitals, as a keyboard types them, from both
// tables; list words are found before the dictionary is asked.
void BM_IsValidWord_Valid(benchmark::State& state) {
    LevelWorld world;
    std::vector<std::string> words = EnglishWords(
        "SELECT upper(letter1||letter2||letter3||letter4||letter5) FROM SeparateLettersWords "
        "WHERE languageCode = 'en' ORDER BY letter4 LIMIT 200");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.manager->IsValidWord(words[i++ % words.size()], "en"));
    }
}
BENCHMARK(BM_IsValidWord_Valid)->Repetitions(5)->ReportAggregatesOnly(true);

// Guesses that are no words: the whole list is scanned and both tables are asked.
void BM_IsValidWord_Invalid(benchmark::State& state) {
    LevelWorld world;
    std::vector<std::string> words;
    for (const std::string& w : EnglishWords("SELECT word FROM WordsData WHERE languageCode = 'en' LIMIT 200")) {
        words.push_back(w.substr(1) + "q");
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.manager->IsValidWord(words[i++ % words.size()], "en"));
    }
}
BENCHMARK(BM_IsValidWord_Invalid)->Repetitions(5)->ReportAggregatesOnly(true);

// English has the most level words.
void BM_GetRandomWord_English(benchmark::State& state) {
    LevelWorld world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StaticDatabaseManager::GetRandomWord("en"));
    }
}
BENCHMARK(BM_GetRandomWord_English)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Setting up a level: the records' highest level, the list word, the stored word written.
void BM_SetData(benchmark::State& state) {
    LevelWorld world;
    for (auto _ : state) {
        world.manager->SetData();
    }
}
BENCHMARK(BM_SetData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Setting up a level past the end of the list: the word is drawn from the dictionary each time.
void BM_SetData_DictionaryWord(benchmark::State& state) {
    LevelWorld world;
    world.manager->data.clear();
    for (auto _ : state) {
        engine::KeyValueStore::DeleteKey("guessing_word_en");
        world.manager->SetData();
    }
}
BENCHMARK(BM_SetData_DictionaryWord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The save after a guess: six rows, written durably (temporary file, flush, rename).
void BM_SetProgress(benchmark::State& state) {
    LevelWorld world;
    std::vector<GuessData> board(6, GuessData{std::vector<GuessCharacterData>{}});
    for (int row = 0; row < 3; ++row) {
        for (const char* letter : {"c", "r", "a", "n", "e"}) {
            board[row].charactersData->push_back({letter, LetterState::kDefault});
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.manager->SetProgress(board));
    }
}
BENCHMARK(BM_SetProgress)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
