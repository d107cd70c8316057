#include "services/Initializor.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/cloud/CloudServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigManager.h"

namespace {

engine::Subscription& AdsSubscription() {
    static engine::Subscription subscription;
    return subscription;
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
    CloudServices::CheckAndFixDependenciesAsync([](CloudServices::DependencyStatus status) {
        if (status != CloudServices::DependencyStatus::kAvailable) {
            engine::Log::Error("Could not resolve all Firebase dependencies: " + CloudServices::StatusName(status));
        } else {
            engine::Log::Info("Firebase Initialized");
        }
        AnalyticsManager::isFirebaseInitialized = true;
        RemoteConfigManager::Initialize([] {});
    });
}

int Initializor::SetHighestRefreshRate() {
    const double current = Quotient(engine::Screen::CurrentRefreshRate());
    int32_t best = Truncate(current);
    double bestExact = current;
    for (const auto& mode : engine::Screen::DisplayModes()) {
        const double rate = Quotient(mode);
        if (rate > bestExact || (std::isnan(bestExact) && !std::isnan(rate))) {
            bestExact = rate;
            best = Truncate(rate);
        }
    }
    engine::Log::Info("ZR refreshRate= " + std::to_string(best));
    engine::Screen::SetTargetFrameRate(best);
    return best;
}

void Initializor::OnAdsInitialized() {
    AdsSubscription().Reset();
    // Listeners still see IsInitialized false while they run.
    OnInitialized().Raise();
    isInitializing_ = false;
    isInitialized_ = true;
}

void Initializor::Reset() {
    AdsSubscription().Reset();
    isInitializing_ = false;
    isInitialized_ = false;
}
