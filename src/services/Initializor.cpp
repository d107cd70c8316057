#include "services/Initializor.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/cloud/CloudServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scheduler.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigManager.h"

namespace {

engine::Subscription& AdsSubscription() {
    static engine::Subscription subscription;
    return subscription;
}

engine::Subscription& FetchedSubscription() {
    static engine::Subscription subscription;
    return subscription;
}

engine::InvokeId& AdsReportWait() {
    static engine::InvokeId id = 0;
    return id;
}

double Quotient(engine::Screen::RefreshRateRatio r) {
    return static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
}

// Truncated toward zero; an infinite quotient gives the smallest int, 0/0 gives 0.
int32_t Truncate(double rate) {
    if (std::isnan(rate)) {
        return 0;
    }
    if (std::isinf(rate) || rate >= 2147483648.0 || rate < -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rate);
}

}  // namespace

engine::Event<>& Initializor::OnInitialized() {
    static engine::Event<> event;
    return event;
}

void Initializor::Initialize() {
    if (isInitialized_) {
        OnInitialized().Raise();
        return;
    }
    if (isInitializing_) {
        return;
    }
    isInitializing_ = true;
    SetHighestRefreshRate();
    AdsSubscription() = AdsManager::OnInitComplete().Subscribe([] { OnAdsInitialized(); });
    FetchedSubscription() = RemoteConfigManager::OnFetched().Subscribe([] { OnConfigurationFetched(); });
    CloudServices::CheckAndFixDependenciesAsync([](CloudServices::DependencyStatus status) {
        if (status != CloudServices::DependencyStatus::kAvailable) {
            engine::Log::Error("Could not resolve all Firebase dependencies: " + CloudServices::StatusName(status));
        } else {
            engine::Log::Info("Firebase Initialized");
        }
        AnalyticsManager::isFirebaseInitialized = true;
        // Fetched earlier in this run: no second OnFetched will come, the ad service is due now.
        const bool fetchedBefore = RemoteConfigManager::IsInitialized();
        RemoteConfigManager::Initialize([] {});
        if (fetchedBefore) {
            StartAdsReportWait();
        }
    });
}

void Initializor::OnConfigurationFetched() {
    FetchedSubscription().Reset();
    // A wait begun before the configuration arrived starts again from now.
    if (AdsReportWait() != 0) {
        engine::Scheduler::CancelInvoke(AdsReportWait());
        AdsReportWait() = 0;
    }
    StartAdsReportWait();
}

// An ad service that never reports would keep the splash screen up for good.
void Initializor::StartAdsReportWait() {
    if (!isInitializing_ || AdsReportWait() != 0) {
        return;
    }
    AdsReportWait() = engine::Scheduler::Invoke(nullptr, [] { OnAdsReportTimedOut(); }, kAdsReportTimeout, 0.0f, true);
}

void Initializor::OnAdsReportTimedOut() {
    AdsReportWait() = 0;
    if (!isInitializing_) {
        return;
    }
    engine::Log::Warning(kAdsReportTimeoutLog);
    OnAdsInitialized();
}

int Initializor::SetHighestRefreshRate() {
    int32_t best = Truncate(Quotient(engine::Screen::CurrentRefreshRate()));
    for (const auto& mode : engine::Screen::DisplayModes()) {
        // The exact rate against the whole-number best: 59.94 Hz does not beat 60.
        const double rate = Quotient(mode);
        if (rate > static_cast<double>(best)) {
            best = Truncate(rate);
        }
    }
    engine::Log::Info("ZR refreshRate= " + std::to_string(best));
    engine::Screen::SetTargetFrameRate(best);
    return best;
}

void Initializor::OnAdsInitialized() {
    AdsSubscription().Reset();
    FetchedSubscription().Reset();
    if (AdsReportWait() != 0) {
        engine::Scheduler::CancelInvoke(AdsReportWait());
        AdsReportWait() = 0;
    }
    // Listeners still see IsInitialized false while they run.
    OnInitialized().Raise();
    isInitializing_ = false;
    isInitialized_ = true;
}

void Initializor::Reset() {
    AdsSubscription().Reset();
    FetchedSubscription().Reset();
    if (AdsReportWait() != 0) {
        engine::Scheduler::CancelInvoke(AdsReportWait());
        AdsReportWait() = 0;
    }
    isInitializing_ = false;
    isInitialized_ = false;
}
