#pragma once
#include <string>
#include <vector>

#include "platform/cloud/MainThreadQueue.h"
#include "platform/cloud/RemoteConfigService.h"
#include "platform/engine/Application.h"
#include "platform/os/BuildSettings.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/Initializor.h"
#include "services/RemoteConfigManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace services_test {

// The service start-up with no configuration address: the readiness check and the failed fetch
// answer through the frame loop, so every frame of the start-up is the same from run to run.
class StartupFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousDataPath_ = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath(dir.Str());
        BuildSettings::Use(BuildSettings{});
        RemoteConfigService::Reset();
        RemoteConfigManager::Reset();
        Initializor::Reset();
        AnalyticsManager::isFirebaseInitialized = false;
        engine::Screen::SetDisplayModes({60, 1}, {});
    }
    void TearDown() override {
        Initializor::Reset();
        RemoteConfigManager::Reset();
        RemoteConfigService::Reset();
        MainThreadQueue::Clear();
        BuildSettings::Reset();
        AnalyticsManager::isFirebaseInitialized = false;
        engine::Screen::SetDisplayModes({60, 1}, {});
        EngineTest::TearDown();
        engine::Application::SetPersistentDataPath(previousDataPath_);
    }

    // Answers for the ad service, the way the ads manager does once the configuration is in.
    void ReportAdsWhenFetched() {
        adsOnFetched_ = RemoteConfigManager::OnFetched().Subscribe([this] {
            trace.push_back("fetched");
            trace.push_back("ads initialised");
            AdsManager::OnInitComplete().Raise();
        });
    }
    void TraceFetched() {
        adsOnFetched_ = RemoteConfigManager::OnFetched().Subscribe([this] { trace.push_back("fetched"); });
    }
    // Steps frames until `done` holds (the start-up needs only a few).
    template <typename Predicate>
    int StepUntil(Predicate done, int limit = 20) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step(1, kStep);
            ++frames;
        }
        return frames;
    }

    static constexpr float kStep = 1.0f / 64.0f;  // exact in binary: times add up without drift
    testing_support::TempDir dir;
    std::vector<std::string> trace;

private:
    std::string previousDataPath_;
    engine::Subscription adsOnFetched_;
};

}  // namespace services_test
