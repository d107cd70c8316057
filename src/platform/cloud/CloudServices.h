#pragma once
#include <functional>
#include <string>

// The cloud services' readiness check. On desktop every service the game uses is ours and local,
// so the check reports "Available"; the answer still arrives on the main thread in a later frame,
// as it does on a phone.
class CloudServices {
public:
    enum class DependencyStatus { kAvailable, kUnavailableDisabled, kUnavailableMissing, kUnavailableOther };

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult);
    static std::string StatusName(DependencyStatus status);
};
