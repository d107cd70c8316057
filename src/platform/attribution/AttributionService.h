#pragma once
#include <functional>
#include <string>

// The attribution service of the desktop build. Started once with an app token and an
// environment; events (by token) go to a local log in the data folder ("attribution/
// events.jsonl"); events tracked before the start wait and go out when it starts. Callbacks
// arrive on the main thread in a later frame, as a real service's do.
class AttributionService {
public:
    enum class Environment { kSandbox, kProduction };
    enum class LogLevel { kSuppress, kVerbose };

    struct Config {
        std::string appToken;
        Environment environment = Environment::kSandbox;
        LogLevel logLevel = LogLevel::kVerbose;
        std::function<void(const std::string&)> logDelegate;
        std::function<void(const std::string&)> eventSuccessDelegate;
        std::function<void(const std::string&)> eventFailureDelegate;
    };

    static void Start(Config config);
    static bool IsStarted();
    static void TrackEvent(const std::string& eventToken);
    static void SetConversionValue(int value);
    static void SetPushToken(const std::string& token);
    // The device's advertising id: made once and kept in the data folder.
    static void GetAdvertisingId(std::function<void(const std::string&)> onId);

    static std::string EnvironmentName(Environment environment);
    static void Reset();
};
