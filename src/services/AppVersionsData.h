#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/VersionInfo.h"

// The build's version records, one per store platform, held by the resource "AppVersions".
class AppVersionsData : public engine::Component {
public:
    static constexpr const char* kResourcePath = "AppVersions";

    AndroidPlatformType currentAndroidPlatform = AndroidPlatformType::kGoogle;
    std::vector<VersionInfo> versionsData;

    // The "AppVersions" asset, loaded on first use; null when it is missing or holds no
    // AppVersionsData.
    static AppVersionsData* Get();
    // The store identifier of the current Android platform's record; empty when there is none.
    static std::string GetAppleId();
    // The record of the current platform, or null.
    const VersionInfo* CurrentVersion() const;

private:
    static inline engine::Ref<AppVersionsData> appVersionsData;
};
