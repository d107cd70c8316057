// The remote configuration document as the server sends it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/cloud/ConfigDocument.h"

namespace {

const std::map<std::string, ConfigDocument::Kind>& Kinds() {
    static const std::map<std::string, ConfigDocument::Kind> kinds{
        {"starting_coins", ConfigDocument::Kind::kInt},       {"show_how_to_play_button", ConfigDocument::Kind::kBool},
        {"words_data", ConfigDocument::Kind::kText},          {"enabled_languages", ConfigDocument::Kind::kText},
        {"bonus_coins", ConfigDocument::Kind::kInt},          {"sharing_url", ConfigDocument::Kind::kText},
        {"ratio", ConfigDocument::Kind::kDouble},
    };
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = ConfigDocument::Parse(fuzz_support::Text(data, size), Kinds());
    if (!parsed.ok) {
        return 0;
    }
    // What we keep in the data folder must read back as the same values.
    const std::string dumped = ConfigDocument::Dump(parsed.values);
    const auto again = ConfigDocument::Parse(dumped, Kinds());
    fuzz_support::Require(again.ok, "a dumped document reads back");
    fuzz_support::Require(again.values == parsed.values, "a dumped document keeps its values");
    return 0;
}
