// The build settings file, written by whoever packages the game.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/os/BuildSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const BuildSettings settings = BuildSettings::Parse(fuzz_support::Text(data, size), "fuzz.json");
    fuzz_support::Require(settings.configTimeoutSeconds >= 0.0 && settings.configConnectTimeoutSeconds >= 0.0,
                          "time-outs are never negative");
    return 0;
}
