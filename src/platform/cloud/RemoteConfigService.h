#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/cloud/ConfigValue.h"

// Our remote configuration service. Values come from one JSON document at the configuration
// address (https://, http:// or file://), fetched on a worker thread with connect and overall
// time-outs, so a dead or hanging server costs seconds at most and never blocks a frame. As with
// the usual services, fetched values are kept in the data folder and become the ones in use only
// on activation; a run without network answers with the last activated values, else the
// registered defaults. See docs/remote-config.md.
//
// Main thread only, except the fetch itself, whose outcome comes back through MainThreadQueue.
class RemoteConfigService {
public:
    enum class FetchStatus { kSuccess, kFailure };
    struct FetchResult {
        FetchStatus status = FetchStatus::kFailure;
        std::string error;  // why it failed, for the log
    };
    using FetchCallback = std::function<void(const FetchResult&)>;

    static constexpr const char* FETCHED_FILE_NAME = "remote_config_fetched.json";
    static constexpr const char* ACTIVE_FILE_NAME = "remote_config_active.json";

    // The document's address; empty (the default) falls back to the build settings'
    // "remote_config_url". With neither, every fetch fails at once and the defaults serve.
    static void SetConfigUrl(std::string url);
    static std::string ConfigUrl();
    // Overrides the build settings' time-outs (tests, tools).
    static void SetTimeouts(double connectSeconds, double totalSeconds);

    // The value of each key when nothing was fetched; its type is also the type the document
    // must give that key.
    static void SetDefaults(std::map<std::string, ConfigValue> defaults);
    // Keys whose fetched values are held in memory only, never written to the data folder
    // (values that may carry a secret).
    static void SetMemoryOnlyKeys(std::set<std::string> keys);

    // Fetches the document unless values fetched less than `cacheExpirationSeconds` ago are at
    // hand. `done` runs on the main thread, during a later frame, exactly once.
    static void FetchAsync(double cacheExpirationSeconds, FetchCallback done);
    static bool IsFetching();
    // Makes the fetched values the ones in use (and the ones a later run starts with). False
    // when nothing new was fetched.
    static bool Activate();

    // The active value of the key, else its default, else a missing value.
    static ConfigValue GetValue(const std::string& key);

    // Ends a running fetch (its callback never runs) and forgets everything held in memory; the
    // files in the data folder stay (tests, a new run).
    static void Reset();
};
