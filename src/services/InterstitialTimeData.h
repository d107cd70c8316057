#pragma once
#include <cstdint>

// One row of the interstitial timing table: for launch counts from minLaunchCount to
// maxLaunchCount (both included; -1 in maxLaunchCount marks the catch-all row), the seconds that
// must pass before the first interstitial of a run and between later ones.
struct InterstitialTimeData {
    int32_t minLaunchCount = 0;
    int32_t maxLaunchCount = 0;
    int32_t firstInterstitialTime = 0;
    int32_t othersInterstitialTime = 0;
};
