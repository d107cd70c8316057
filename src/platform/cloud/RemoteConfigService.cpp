#include "platform/cloud/RemoteConfigService.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "platform/cloud/ConfigDocument.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/cloud/UrlFetcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/os/BuildSettings.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Values = ConfigDocument::Values;

struct State {
    State() {
        // The queue must outlive the worker thread joined below at exit, so it is made first.
        MainThreadQueue::PendingCount();
    }
    ~State() { StopWorker(); }

    void StopWorker() {
        if (cancel) {
            cancel->store(true);
        }
        if (worker.joinable()) {
            worker.join();
        }
    }

    std::string url;
    std::optional<std::pair<double, double>> timeouts;
    std::map<std::string, ConfigValue> defaults;
    std::set<std::string> memoryOnly;

    bool loaded = false;
    std::string dataDir;
    Values active;
    std::optional<Values> pending;
    bool pendingOnDisk = false;
    std::optional<Clock::time_point> lastFetch;

    bool fetching = false;
    uint64_t generation = 0;
    std::thread worker;
    std::shared_ptr<std::atomic<bool>> cancel;
};

State& S() {
    static State state;
    return state;
}

// What a fetch brings back to the main thread.
struct Outcome {
    RemoteConfigService::FetchResult result;
    Values values;
    bool wroteFile = false;
    std::vector<std::string> warnings;
};

std::string FilePath(const char* name) { return (fs::path(S().dataDir) / name).string(); }

std::optional<Values> LoadStored(const std::string& path) {
    const auto text = ConfigDocument::ReadFile(path);
    if (!text) {
        return std::nullopt;
    }
    const auto parsed = ConfigDocument::Parse(*text, {});
    if (!parsed.ok) {
        engine::Log::Error("Remote config: " + path + " is " + parsed.error + "; ignored");
        return std::nullopt;
    }
    return parsed.values;
}

void EnsureLoaded() {
    State& s = S();
    if (s.loaded) {
        return;
    }
    s.loaded = true;
    s.dataDir = engine::Application::PersistentDataPath();
    s.active = LoadStored(FilePath(RemoteConfigService::ACTIVE_FILE_NAME)).value_or(Values{});
    s.pending = LoadStored(FilePath(RemoteConfigService::FETCHED_FILE_NAME));
    s.pendingOnDisk = s.pending.has_value();
}

bool Compatible(const ConfigValue::Data& stored, const ConfigValue& fallback) {
    const auto kind = ConfigDocument::KindOf(fallback.GetData());
    if (!kind) {
        return true;
    }
    switch (*kind) {
        case ConfigDocument::Kind::kInt:
            return std::holds_alternative<int64_t>(stored);
        case ConfigDocument::Kind::kDouble:
            return std::holds_alternative<int64_t>(stored) || std::holds_alternative<double>(stored);
        case ConfigDocument::Kind::kBool:
            return std::holds_alternative<bool>(stored);
        case ConfigDocument::Kind::kText:
            return std::holds_alternative<std::string>(stored);
    }
    return false;
}

UrlFetcher::Options FetchOptions() {
    UrlFetcher::Options options;
    if (S().timeouts) {
        options.connectTimeoutSeconds = S().timeouts->first;
        options.totalTimeoutSeconds = S().timeouts->second;
        return options;
    }
    const BuildSettings& settings = BuildSettings::Current();
    options.connectTimeoutSeconds = settings.configConnectTimeoutSeconds;
    options.totalTimeoutSeconds = settings.configTimeoutSeconds;
    return options;
}

// Runs on the worker thread: touches nothing but its arguments.
Outcome RunFetch(const std::string& url, const UrlFetcher::Options& options, const std::atomic<bool>& cancel,
                 const std::map<std::string, ConfigDocument::Kind>& kinds, const std::set<std::string>& memoryOnly,
                 const std::string& fetchedPath) {
    Outcome outcome;
    const UrlFetcher::Result download = UrlFetcher::Fetch(url, options, cancel);
    if (!download.ok) {
        outcome.result.error = UrlFetcher::ForLog(url) + ": " + download.error;
        return outcome;
    }
    ConfigDocument::Parsed parsed = ConfigDocument::Parse(download.body, kinds);
    if (!parsed.ok) {
        outcome.result.error = UrlFetcher::ForLog(url) + ": the document is " + parsed.error;
        return outcome;
    }
    outcome.result.status = RemoteConfigService::FetchStatus::kSuccess;
    outcome.values = std::move(parsed.values);
    outcome.warnings = std::move(parsed.warnings);
    std::string error;
    outcome.wroteFile = ConfigDocument::WriteAtomically(fetchedPath, ConfigDocument::Dump(outcome.values, memoryOnly), error);
    if (!outcome.wroteFile) {
        outcome.warnings.push_back("the fetched values are kept for this run only: " + error);
    }
    return outcome;
}

void Deliver(uint64_t generation, const RemoteConfigService::FetchCallback& done, Outcome outcome) {
    State& s = S();
    if (generation != s.generation) {
        return;  // a reset came in between
    }
    s.fetching = false;
    for (const auto& warning : outcome.warnings) {
        engine::Log::Warning("Remote config: " + warning);
    }
    if (outcome.result.status == RemoteConfigService::FetchStatus::kSuccess) {
        s.pending = std::move(outcome.values);
        s.pendingOnDisk = outcome.wroteFile;
        s.lastFetch = Clock::now();
    }
    if (done) {
        done(outcome.result);
    }
}

// Answers a fetch that never reaches the network, during a later frame as any other.
void ReplyLater(const RemoteConfigService::FetchCallback& done, RemoteConfigService::FetchResult result) {
    const uint64_t generation = S().generation;
    MainThreadQueue::Post([generation, done, result] {
        if (generation == S().generation && done) {
            done(result);
        }
    });
}

}  // namespace

void RemoteConfigService::SetConfigUrl(std::string url) { S().url = std::move(url); }

std::string RemoteConfigService::ConfigUrl() {
    return S().url.empty() ? BuildSettings::Current().remoteConfigUrl : S().url;
}

void RemoteConfigService::SetTimeouts(double connectSeconds, double totalSeconds) {
    S().timeouts = std::make_pair(connectSeconds, totalSeconds);
}

void RemoteConfigService::SetDefaults(std::map<std::string, ConfigValue> defaults) {
    for (auto& [key, value] : defaults) {
        value = value.WithSource(ConfigValue::Source::kDefault);
    }
    S().defaults = std::move(defaults);
}

void RemoteConfigService::SetMemoryOnlyKeys(std::set<std::string> keys) { S().memoryOnly = std::move(keys); }

bool RemoteConfigService::IsFetching() { return S().fetching; }

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, FetchCallback done) {
    MainThreadQueue::Attach();
    EnsureLoaded();
    State& s = S();
    if (s.fetching) {
        ReplyLater(done, {FetchStatus::kFailure, "a fetch is already under way"});
        return;
    }
    const auto maxAge = std::chrono::duration<double>(cacheExpirationSeconds);
    if (s.lastFetch && Clock::now() - *s.lastFetch < maxAge) {
        ReplyLater(done, {FetchStatus::kSuccess, ""});
        return;
    }
    const std::string url = ConfigUrl();
    if (url.empty()) {
        ReplyLater(done, {FetchStatus::kFailure, "no configuration address is set"});
        return;
    }
    std::map<std::string, ConfigDocument::Kind> kinds;
    for (const auto& [key, value] : s.defaults) {
        if (const auto kind = ConfigDocument::KindOf(value.GetData())) {
            kinds[key] = *kind;
        }
    }
    if (s.worker.joinable()) {
        s.worker.join();  // the last fetch has delivered, so its thread has ended or is ending
    }
    s.fetching = true;
    s.cancel = std::make_shared<std::atomic<bool>>(false);
    const uint64_t generation = s.generation;
    s.worker = std::thread([url, options = FetchOptions(), cancel = s.cancel, kinds = std::move(kinds),
                            memoryOnly = s.memoryOnly, fetchedPath = FilePath(FETCHED_FILE_NAME), generation, done] {
        Outcome outcome = RunFetch(url, options, *cancel, kinds, memoryOnly, fetchedPath);
        if (cancel->load()) {
            return;
        }
        MainThreadQueue::Post([generation, done, outcome = std::move(outcome)]() mutable {
            Deliver(generation, done, std::move(outcome));
        });
    });
}

bool RemoteConfigService::Activate() {
    EnsureLoaded();
    State& s = S();
    if (!s.pending) {
        return false;
    }
    s.active = std::move(*s.pending);
    s.pending.reset();
    const std::string activePath = FilePath(ACTIVE_FILE_NAME);
    const std::string fetchedPath = FilePath(FETCHED_FILE_NAME);
    std::error_code ec;
    if (s.pendingOnDisk) {
        fs::rename(fetchedPath, activePath, ec);  // already flushed by the fetch: the rename is atomic
        if (!ec) {
            return true;
        }
    }
    std::string error;
    if (!ConfigDocument::WriteAtomically(activePath, ConfigDocument::Dump(s.active, s.memoryOnly), error)) {
        engine::Log::Error("Remote config: the activated values are kept for this run only: " + error);
    }
    fs::remove(fetchedPath, ec);
    return true;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) {
    EnsureLoaded();
    const State& s = S();
    const auto fallback = s.defaults.find(key);
    const ConfigValue defaultValue = fallback != s.defaults.end() ? fallback->second : ConfigValue();
    const auto found = s.active.find(key);
    if (found != s.active.end() && Compatible(found->second, defaultValue)) {
        return ConfigValue(found->second, ConfigValue::Source::kRemote);
    }
    return defaultValue;
}

void RemoteConfigService::Reset() {
    State& s = S();
    s.StopWorker();
    ++s.generation;
    s.url.clear();
    s.timeouts.reset();
    s.defaults.clear();
    s.memoryOnly.clear();
    s.loaded = false;
    s.active.clear();
    s.pending.reset();
    s.pendingOnDisk = false;
    s.lastFetch.reset();
    s.fetching = false;
    s.cancel.reset();
}
