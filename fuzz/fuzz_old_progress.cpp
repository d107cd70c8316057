// The migration of the single progress file of earlier versions, as found in the data folder.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/LevelProgress.h"
#include "data/ProgressStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto folder = fuzz_support::DataFolder() / "migration";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    const auto oldFile = folder / ProgressStore::OLD_FILE_NAME;
    const auto englishFile = folder / "level_progress_en.json";
    fuzz_support::WriteFile(oldFile, fuzz_support::Text(data, size));
    ProgressStore::MigrateOldProgress(folder, englishFile);
    fuzz_support::Require(!std::filesystem::exists(oldFile), "the old file is gone after the migration");
    const auto migrated = ProgressStore::ReadText(englishFile);
    if (migrated && !migrated->empty()) {
        fuzz_support::Require(LevelProgress::FromJson(*migrated).has_value(), "the migrated board reads");
    } else if (std::string_view(fuzz_support::Text(data, size)).find_first_not_of(" \t\r\n") != std::string_view::npos) {
        fuzz_support::Require(std::filesystem::exists(folder / "level_progress.json.unreadable"),
                              "an old file that holds something is migrated or kept aside");
    }
    return 0;
}
