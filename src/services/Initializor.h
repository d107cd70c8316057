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

    // Back to "not started" (tests).
    static void Reset();

private:
    static void OnAdsInitialized();

    static inline bool isInitializing_ = false;
    static inline bool isInitialized_ = false;
};
