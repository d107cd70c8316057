#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

// An append-only log of JSON lines in the data folder, rotated at a size limit into numbered
// files (events.1.jsonl, events.2.jsonl, ...) that stay on disk until an uploader takes them.
// Each line is flushed when written, so a crash loses at most the line being written.
class EventLog {
public:
    EventLog(std::string folder, std::string baseName, size_t rotateBytes, size_t keepRotated);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends one record, stamped with the UTC time. Failures are logged once and dropped.
    void Append(nlohmann::ordered_json record);

    // Closes the current file into the next numbered one when it holds anything, so that an
    // uploader can take it; the next record starts a new file.
    void Seal();

    std::string CurrentPath() const;
    const std::string& Folder() const { return folder_; }

private:
    bool OpenIfNeeded();
    void RotateIfFull();
    void Rotate();
    void DropOldRotated();

    std::string folder_;
    std::string baseName_;
    size_t rotateBytes_;
    size_t keepRotated_;
    std::FILE* file_ = nullptr;
    size_t size_ = 0;
    bool failureLogged_ = false;
};
