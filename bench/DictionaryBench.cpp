#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataTemplates.h"
#include "data/StaticDatabaseManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

namespace fs = std::filesystem;

const std::string REAL_ASSETS = QUILLET_BENCH_ASSETS;

fs::path RealDictionary() { return fs::path(REAL_ASSETS) / StaticDatabaseManager::DATABASE_FILE_NAME; }

std::vector<std::string> Column(const fs::path& file, const char* sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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

// English guesses as a player types them: half are words (from both tables), half are not.
const std::vector<std::string>& Queries() {
    static const std::vector<std::string> queries = [] {
        std::vector<std::string> q = Column(RealDictionary(),
                                            "SELECT letter1||letter2||letter3||letter4||letter5 FROM "
                                            "SeparateLettersWords WHERE languageCode = 'en' ORDER BY letter5, letter3 "
                                            "LIMIT 64");
        for (const std::string& w : Column(RealDictionary(),
                                           "SELECT word FROM WordsData WHERE languageCode = 'en' ORDER BY hasAccent, "
                                           "substr(word, 3) LIMIT 64")) {
            q.push_back(w);
        }
        const size_t words = q.size();
        for (size_t i = 0; i < words; ++i) {
            q.push_back(q[i].substr(1) + "q");  // shifted: almost never a word
        }
        return q;
    }();
    return queries;
}

// The same dictionary as plain tables: no keys, no indexes, every query scans.
fs::path UnindexedCopy() {
    static const fs::path copy = [] {
        std::string pattern = (fs::temp_directory_path() / "quillet-dict-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return fs::path();
        }
        const fs::path file = fs::path(pattern) / StaticDatabaseManager::DATABASE_FILE_NAME;
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const std::string attach = "ATTACH DATABASE '" + RealDictionary().string() + "' AS real";
        sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE WordsData AS SELECT languageCode, word, hasAccent FROM real.WordsData;"
                     "CREATE TABLE SeparateLettersWords AS SELECT letter1, letter2, letter3, letter4, letter5, "
                     "languageCode, hasAccent FROM real.SeparateLettersWords;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return fs::path(pattern);
    }();
    return copy;
}

// A fresh engine whose dictionary is the one in `assetsDir`.
bool UseDictionaryIn(const std::string& assetsDir, benchmark::State& state) {
    if (!fs::exists(fs::path(assetsDir) / StaticDatabaseManager::DATABASE_FILE_NAME)) {
        state.SkipWithError("no dictionary: build the dictionary_builder target first");
        return false;
    }
    engine::Engine::Reset();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Resources::SetAssetsDir(assetsDir);
    RegisterDataTemplates();
    StaticDatabaseManager::IsValidWord("warmup", "en");  // opens the file and prepares the statements
    return true;
}

void RunValidity(benchmark::State& state) {
    const auto& queries = Queries();
    size_t i = 0;
    int64_t valid = 0;
    for (auto _ : state) {
        valid += StaticDatabaseManager::IsValidWord(queries[i], "en") ? 1 : 0;
        i = (i + 1) % queries.size();
    }
    state.counters["valid_share"] = static_cast<double>(valid) / static_cast<double>(state.iterations());
    engine::Engine::Reset();
    engine::Log::SetSink({});
}

void BM_IsValidWord(benchmark::State& state) {
    if (UseDictionaryIn(REAL_ASSETS, state)) {
        RunValidity(state);
    }
}
BENCHMARK(BM_IsValidWord)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same queries without our keys, to show what they buy.
void BM_IsValidWordWithoutIndexes(benchmark::State& state) {
    if (fs::exists(RealDictionary()) && UseDictionaryIn(UnindexedCopy().string(), state)) {
        RunValidity(state);
        return;
    }
    state.SkipWithError("no dictionary: build the dictionary_builder target first");
}
BENCHMARK(BM_IsValidWordWithoutIndexes)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

// A level word for the language with the largest pool.
void BM_GetRandomWordLargestLanguage(benchmark::State& state) {
    if (!UseDictionaryIn(REAL_ASSETS, state)) {
        return;
    }
    const auto largest = Column(RealDictionary(),
                                "SELECT languageCode FROM WordsData GROUP BY languageCode ORDER BY count(*) DESC LIMIT 1");
    const std::string language = largest.empty() ? "en" : largest.front();
    state.SetLabel(language);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StaticDatabaseManager::GetRandomWord(language));
    }
    engine::Engine::Reset();
    engine::Log::SetSink({});
}
BENCHMARK(BM_GetRandomWordLargestLanguage)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
