#include "platform/os/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <string_view>

namespace {

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    text.erase(0, first);
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trimmed(line);
}

// PRETTY_NAME from os-release, without its quotes.
std::string DistributionName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            constexpr std::string_view key = "PRETTY_NAME=";
            if (line.rfind(key, 0) != 0) {
                continue;
            }
            std::string value = Trimmed(line.substr(key.size()));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return "";
}

}  // namespace

std::string DeviceInfo::PlatformName() { return SDL_GetPlatform(); }

std::string DeviceInfo::DeviceModel() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (product.empty()) {
        return "Desktop";
    }
    return vendor.empty() || product.rfind(vendor, 0) == 0 ? product : vendor + " " + product;
}

std::string DeviceInfo::OperatingSystem() {
    utsname names{};
    std::string text = uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : PlatformName();
    const std::string distribution = DistributionName();
    if (!distribution.empty()) {
        text += " (" + distribution + ")";
    }
    return text;
}
