#pragma once
#include "platform/engine/Event.h"

// The one-time start-up of the game's services: display refresh rate, the cloud readiness check,
// remote configuration and, through it, the ad service, whose "initialised" report ends it.
class Initializor {
public:
    // Starts the start-up, or reports completion at once when it is done already.
    static void Initialize();
    static bool IsInitialized() { return isInitialized_; }
    static engine::Event<>& OnInitialized();

    // The highest refresh rate the display offers; also becomes the target frame rate.
    static int SetHighestRefreshRate();

    // How long start-up waits for the ad service's report once the configuration has loaded
    // (real seconds); then it goes on without it.
    static constexpr float kAdsReportTimeout = 5.0f;
    static constexpr const char* kAdsReportTimeoutLog =
        "ZR The ad service did not report its initialisation within 5 s of the configuration; starting without ads";

    // Back to "not started" (tests).
    static void Reset();

private:
    static void OnAdsInitialized();
    static void OnConfigurationFetched();
    static void StartAdsReportWait();
    static void OnAdsReportTimedOut();

    static inline bool isInitializing_ = false;
    static inline bool isInitialized_ = false;
};
