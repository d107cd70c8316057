#pragma once
#include <string>
#include <utility>
#include <vector>

// The analytics and crash-reporting service of the desktop build: events with their parameters,
// user properties and handled exceptions go to a local event log in the data folder
// ("analytics/events.jsonl", rotated at 1 MB; see docs/analytics.md).
class AnalyticsService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void LogEvent(const std::string& name, const Parameters& parameters = {});
    static void SetUserProperty(const std::string& name, const std::string& value);
    // A handled exception, as the crash-reporting service records it.
    static void RecordException(const std::string& type, const std::string& message);

    // Closes the events written so far into a numbered file for the uploader (main thread).
    static void SealForUpload();

    // The folder of the log; by default "analytics" in the data folder.
    static std::string Folder();
    static void SetFolder(std::string folder);
    static void Reset();
};
