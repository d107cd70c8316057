#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace os {

// A shared library the game does not link but opens with dlopen, the first time it is needed, so
// that the dynamic loader does not map it (and all it brings) before the first frame. It is opened
// once, by whichever thread asks first (a thread that asks meanwhile waits for it), and never
// closed. Only a library with every symbol asked for counts as open. An instance lives as long as
// the process: the thread that opens it ahead may outlive whoever started it.
class RuntimeLibrary {
public:
    // Where the address of one of the library's functions goes once it is open.
    struct Symbol {
        template <typename Function>
        Symbol(const char* symbolName, Function*& slot) : name(symbolName), address(reinterpret_cast<void**>(&slot)) {}
        const char* name;
        void** address;
    };

    // `what` names the library in messages; `files` are tried in turn, the first that opens
    // is the one used.
    RuntimeLibrary(std::string what, std::vector<std::string> files, std::vector<Symbol> symbols);
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Opens it now if that has not been tried yet; whether it is open, and if not, why. The
    // symbols' addresses are written before the first call returns.
    bool Open(std::string* why = nullptr);
    // Starts opening it on a thread of its own (at most once), for a first call that comes later.
    void OpenAhead();
    // Whether it has been opened (without opening it).
    bool IsOpen() const { return open_.load(std::memory_order_acquire); }
    // Other files to try instead, before anything opens it; false when that was tried already.
    bool UseFiles(std::vector<std::string> files);

private:
    void Load();

    const std::string what_;
    std::vector<std::string> files_;
    const std::vector<Symbol> symbols_;
    std::mutex filesMutex_;  // files_ and tried_
    bool tried_ = false;
    std::once_flag once_;
    std::once_flag ahead_;
    std::atomic<bool> open_{false};
    std::string why_;  // written once, by the opening
};

}  // namespace os
