#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A durable set (one committed write to the file) followed by a read of the same key, as a coin
// change followed by the balance text refreshing does.
void BM_KeyValueStoreSetThenGet(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "quillet-kv-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::KeyValueStore::Open((fs::path(pattern) / "prefs.db").string());
    int32_t coins = 0;
    for (auto _ : state) {
        engine::KeyValueStore::SetInt("coins", ++coins);
        benchmark::DoNotOptimize(engine::KeyValueStore::GetInt("coins"));
    }
    engine::KeyValueStore::Close();
    fs::remove_all(pattern);
}
BENCHMARK(BM_KeyValueStoreSetThenGet)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Save after a set: the flush that makes the value survive a power loss as well.
void BM_KeyValueStoreSetThenSave(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "quillet-kv-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::KeyValueStore::Open((fs::path(pattern) / "prefs.db").string());
    float volume = 0.0f;
    for (auto _ : state) {
        engine::KeyValueStore::SetFloat("MusicVolume", volume += 0.001f);
        engine::KeyValueStore::Save();
    }
    engine::KeyValueStore::Close();
    fs::remove_all(pattern);
}
BENCHMARK(BM_KeyValueStoreSetThenSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
