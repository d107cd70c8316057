#include "platform/engine/DamagedFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

bool KeepDamagedFileAside(const std::string& path, std::string& aside, std::string& why) {
    aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, aside + suffix, ec);
        }
    }
    return true;
}

}  // namespace engine
