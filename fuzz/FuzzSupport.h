#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Shared set-up of the fuzz targets: a quiet log, a private data folder, the built assets and
// term tables, and the remote configuration load as the start-up runs it.
namespace fuzz_support {

// Silences the log, makes the data folder and points the game at the built assets. Once per
// process; targets call it from LLVMFuzzerInitialize.
void Initialize();

// The data folder of this process (removed at exit).
const std::filesystem::path& DataFolder();

// A fresh engine with an in-memory key-value store, the term tables loaded, English current and
// the data managers' templates registered.
void ResetGame();

// Serves `document` as the remote configuration through a file:// address and steps frames until
// OnFetched has been raised. False when the load never finished (a fault worth stopping on).
bool LoadRemoteConfig(const nlohmann::json& document);

// The input as text (may hold any bytes).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void WriteFile(const std::filesystem::path& path, std::string_view text);

// Stops the run with a message when a property every input must keep does not hold.
void Require(bool condition, const char* what);

}  // namespace fuzz_support
