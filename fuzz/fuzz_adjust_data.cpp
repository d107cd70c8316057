// "adjust_data" of the remote configuration.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "services/AdjustData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz_support::Text(data, size));
    const AdjustData record = AdjustData::Parse(text);
    record.IsLiveVersion("1.0.0");
    record.IsLiveVersion(text);
    if (const auto version = AdjustData::ParseVersion(text)) {
        fuzz_support::Require(!version->empty() && version->size() <= 4, "a version has one to four numbers");
    }
    return 0;
}
