#pragma once

// Reports the game's events to analytics and attribution.
class AnalyticsManager {
public:
    // Set once the cloud services' readiness check has answered, whatever it said.
    static inline bool isFirebaseInitialized = false;
};
