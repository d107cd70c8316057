#pragma once
#include <cstdint>
#include <string>

enum class OSType { iOS = 0, Android = 1 };
enum class ServicesType { kNone = 0, kGoogle = 1, kHuawei = 2 };
enum class AndroidPlatformType { kNone = 0, kGoogle = 1, kAmazon = 2, kHuawei = 3 };
enum class AdNetworksType { kDefault = 0, kHuawei = 1, kNone = 2 };

// One store platform's build record.
struct VersionInfo {
    OSType oSType = OSType::iOS;
    std::string bundleId;
    std::string appleId;
    std::string teamId;
    std::string version;
    int32_t build = 0;
    ServicesType servicesType = ServicesType::kNone;
    AndroidPlatformType androidPlatform = AndroidPlatformType::kNone;
    AdNetworksType adNetworksType = AdNetworksType::kDefault;
    bool excludeFacebook = false;
    bool useAdjust = false;
};
