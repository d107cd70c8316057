#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "data/DataManager.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "services/AppVersionsData.h"
#include "support/EngineTest.h"

namespace {

class AppVersionsDataTest : public testing_support::EngineTest {};

TEST_F(AppVersionsDataTest, TheShippedRecordsCarryThisBuildsVersion) {
    engine::ContentRegistry::RegisterAll();
    const AppVersionsData* data = AppVersionsData::Get();
    ASSERT_NE(data, nullptr);
    const VersionInfo* current = data->CurrentVersion();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->oSType, OSType::Android);
    EXPECT_EQ(current->androidPlatform, AndroidPlatformType::kGoogle);
    EXPECT_EQ(current->version, QUILLET_VERSION);
    EXPECT_GT(current->build, 0);
    EXPECT_EQ(AppVersionsData::GetAppleId(), current->appleId);
    EXPECT_EQ(DataManager::AppleId(), current->appleId);
}

TEST_F(AppVersionsDataTest, TheRecordOfTheCurrentAndroidPlatformIsTaken) {
    engine::Resources::Register(AppVersionsData::kResourcePath, [](engine::GameObject& root) {
        auto* data = root.AddComponent<AppVersionsData>();
        data->currentAndroidPlatform = AndroidPlatformType::kAmazon;
        VersionInfo ios;
        ios.oSType = OSType::iOS;
        ios.androidPlatform = AndroidPlatformType::kAmazon;
        ios.appleId = "ios";
        VersionInfo google;
        google.oSType = OSType::Android;
        google.androidPlatform = AndroidPlatformType::kGoogle;
        google.appleId = "google";
        VersionInfo amazon = google;
        amazon.androidPlatform = AndroidPlatformType::kAmazon;
        amazon.appleId = "amazon";
        VersionInfo later = amazon;
        later.appleId = "second amazon";
        data->versionsData = {ios, google, amazon, later};
    });
    EXPECT_EQ(AppVersionsData::GetAppleId(), "amazon");
}

TEST_F(AppVersionsDataTest, MissingDataGivesNoIdentifierAndALogLine) {
    EXPECT_EQ(AppVersionsData::GetAppleId(), "");
    EXPECT_TRUE(Logged("There is no AppVersions data"));
    engine::Resources::Register(AppVersionsData::kResourcePath, [](engine::GameObject& root) {
        root.AddComponent<AppVersionsData>()->currentAndroidPlatform = AndroidPlatformType::kHuawei;
    });
    EXPECT_EQ(AppVersionsData::GetAppleId(), "");
    EXPECT_TRUE(Logged("no record of the current platform"));
}

}  // namespace
