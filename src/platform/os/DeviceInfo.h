#pragma once
#include <string>

// What the feedback mail tells the support team about the device.
class DeviceInfo {
public:
    // The runtime platform's name ("Linux", "Android", ...).
    static std::string PlatformName();
    // The machine's model as the firmware names it; "Desktop" when it does not say.
    static std::string DeviceModel();
    // The operating system: kernel name and release, and the distribution's name when known.
    static std::string OperatingSystem();
};
