// A progress file of today's format and one of the old single-file format.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/LevelProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz_support::Text(data, size);
    if (const auto progress = LevelProgress::FromJson(text)) {
        // A row without slots is saved as an empty one, so compare what is saved, not the records.
        const std::string saved = progress->ToJson();
        const auto reread = LevelProgress::FromJson(saved);
        fuzz_support::Require(reread.has_value(), "a saved board reads back");
        fuzz_support::Require(reread->ToJson() == saved, "a saved board reads back the same");
    }
    if (const auto old = LevelProgressOld::FromJson(text)) {
        const LevelProgress converted = old->ToLevelProgress();
        fuzz_support::Require(converted.guesses.size() == old->wordsTried.size(), "one row per old word");
        fuzz_support::Require(LevelProgress::FromJson(converted.ToJson()).has_value(), "a converted board saves");
    }
    return 0;
}
