// "rate_popup_data" of the remote configuration.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "services/RatePopupData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RatePopupData record = RatePopupData::Parse(std::string(fuzz_support::Text(data, size)));
    if (record.showRateAfterCompletingPuzzles) {
        for (int threshold : *record.showRateAfterCompletingPuzzles) {
            (void)threshold;
        }
    }
    return 0;
}
