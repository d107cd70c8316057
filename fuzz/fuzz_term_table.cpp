// A term table of the localisation package.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/l10n/TermTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    l10n::TermTable table;
    std::string why;
    const bool loaded = table.Parse(std::string(fuzz_support::Text(data, size)), why);
    fuzz_support::Require(loaded || table.Size() == 0, "a refused table is empty");
    table.Find("Enter_Title");
    table.Find("");
    return 0;
}
