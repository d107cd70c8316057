// The "AppVersions" asset: the build's version records, one per store platform, with the version
// of this build (the CMake project version).

#include <string>

#include "BuildInfo.h"
#include "data/DataManager.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "services/AppVersionsData.h"

namespace {

constexpr const char* kBundleId = "org.quillet.game";

// 1.2.3 -> 10203: grows with every release, as the stores ask.
int32_t BuildNumber(const std::string& version) {
    int32_t parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int32_t& part : parts) {
        size_t used = 0;
        try {
            part = std::stoi(version.substr(at), &used);
        } catch (const std::exception&) {
            break;
        }
        at += used + 1;
        if (at > version.size()) {
            break;
        }
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

VersionInfo Record(OSType os, AndroidPlatformType platform, ServicesType services, AdNetworksType ads) {
    VersionInfo info;
    info.oSType = os;
    info.bundleId = kBundleId;
    info.appleId = kBundleId;  // the store knows the game by its bundle identifier
    info.version = QUILLET_VERSION;
    info.build = BuildNumber(QUILLET_VERSION);
    info.servicesType = services;
    info.androidPlatform = platform;
    info.adNetworksType = ads;
    info.useAdjust = true;
    return info;
}

void BuildAppVersions(engine::GameObject& root) {
    auto* data = root.AddComponent<AppVersionsData>();
    data->currentAndroidPlatform = AndroidPlatformType::kGoogle;
    data->versionsData = {
        Record(OSType::iOS, AndroidPlatformType::kNone, ServicesType::kGoogle, AdNetworksType::kDefault),
        Record(OSType::Android, AndroidPlatformType::kGoogle, ServicesType::kGoogle, AdNetworksType::kDefault),
        Record(OSType::Android, AndroidPlatformType::kAmazon, ServicesType::kNone, AdNetworksType::kDefault),
        Record(OSType::Android, AndroidPlatformType::kHuawei, ServicesType::kHuawei, AdNetworksType::kHuawei),
    };
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register(AppVersionsData::kResourcePath, BuildAppVersions);
    DataManager::SetAppleId(AppVersionsData::GetAppleId());
});

}  // namespace
