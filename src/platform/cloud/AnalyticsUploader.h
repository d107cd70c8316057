#pragma once
#include <cstddef>
#include <string>

// Sends the analytics event log to the endpoint the build settings name ("analytics_endpoint").
// Every kSealSeconds the frame loop closes the events written so far into a numbered file of the
// log folder; a worker thread posts those files in order, in batches of at most kBatchLines lines
// (a JSON-lines body), over HTTPS with libcurl. A batch leaves the disk only once the server has
// taken it (a 2xx answer); a failure waits BackoffSeconds and tries again. Plain http:// is
// accepted for the machine itself only (a local collector, tests).
class AnalyticsUploader {
public:
    static constexpr double kSealSeconds = 30.0;
    static constexpr size_t kBatchLines = 500;

    struct Report {
        size_t batchesSent = 0;
        size_t linesSent = 0;
        bool failed = false;
        std::string error;  // for the log: never holds the events or the address's query
    };

    // Starts the uploads to `endpoint` from the events of `folder`; false (logged) when the
    // endpoint is not an address to upload to. Main thread.
    static bool Start(const std::string& endpoint, const std::string& folder);
    // Starts with the build settings' endpoint and the analytics folder; nothing when none is set.
    static bool StartFromSettings();
    // Ends the worker (a transfer under way is cut short); what was not sent stays on disk.
    static void Stop();
    static bool IsRunning();

    // Uploads every closed file of `folder` now, on the calling thread (the worker's step; tests).
    static Report UploadPending(const std::string& endpoint, const std::string& folder);

    // https:// anywhere; http:// only to this machine (localhost, 127.0.0.1, [::1]).
    static bool IsUploadAddress(const std::string& endpoint);
    // Seconds to wait after `failures` failed attempts in a row: 10, 20, 40 ... up to 15 minutes.
    static double BackoffSeconds(int failures);
};
