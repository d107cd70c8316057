#include "services/AppVersionsData.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

AppVersionsData* AppVersionsData::Get() {
    if (AppVersionsData* loaded = appVersionsData.Get()) {
        return loaded;
    }
    engine::GameObject* asset = engine::Resources::Load(kResourcePath);
    appVersionsData = asset ? asset->GetComponent<AppVersionsData>() : nullptr;
    return appVersionsData.Get();
}

const VersionInfo* AppVersionsData::CurrentVersion() const {
    for (const VersionInfo& info : versionsData) {
        if (info.oSType == OSType::Android && info.androidPlatform == currentAndroidPlatform) {
            return &info;
        }
    }
    return nullptr;
}

std::string AppVersionsData::GetAppleId() {
    const AppVersionsData* data = Get();
    if (!data) {
        engine::Log::Error("There is no AppVersions data: no store identifier");
        return {};
    }
    const VersionInfo* info = data->CurrentVersion();
    if (!info) {
        engine::Log::Error("AppVersions holds no record of the current platform: no store identifier");
        return {};
    }
    return info->appleId;
}
