#include "platform/os/RuntimeLibrary.h"

#if !defined(__EMSCRIPTEN__)

#include <dlfcn.h>

#include <system_error>
#include <thread>

namespace os {

RuntimeLibrary::RuntimeLibrary(std::string what, std::vector<std::string> files, std::vector<Symbol> symbols)
    : what_(std::move(what)), files_(std::move(files)), symbols_(std::move(symbols)) {}

bool RuntimeLibrary::UseFiles(std::vector<std::string> files) {
    std::lock_guard<std::mutex> lock(filesMutex_);
    if (tried_) {
        return false;
    }
    files_ = std::move(files);
    return true;
}

void RuntimeLibrary::Load() {
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> lock(filesMutex_);
        tried_ = true;
        files = files_;
    }
    void* library = nullptr;
    std::string errors;
    for (const std::string& file : files) {
        // Bound now, on the thread that opens it, rather than symbol by symbol at first use.
        library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            break;
        }
        const char* error = dlerror();
        errors += (errors.empty() ? "" : "; ") + std::string(error ? error : file + ": unknown error");
    }
    if (library == nullptr) {
        why_ = what_ + " could not be opened: " + errors;
        return;
    }
    std::vector<void*> found;
    for (const Symbol& symbol : symbols_) {
        void* address = dlsym(library, symbol.name);
        if (address == nullptr) {
            why_ = what_ + " has no " + symbol.name;
            dlclose(library);
            return;
        }
        found.push_back(address);
    }
    for (size_t i = 0; i < symbols_.size(); ++i) {
        *symbols_[i].address = found[i];
    }
    open_.store(true, std::memory_order_release);
}

bool RuntimeLibrary::Open(std::string* why) {
    std::call_once(once_, [this] { Load(); });
    if (!IsOpen() && why != nullptr) {
        *why = why_;
    }
    return IsOpen();
}

void RuntimeLibrary::OpenAhead() {
    std::call_once(ahead_, [this] {
        try {
            std::thread([this] { Open(); }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the first call opens it.
        }
    });
}

}  // namespace os

#endif
