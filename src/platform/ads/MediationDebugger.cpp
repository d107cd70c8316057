#include "platform/ads/MediationDebugger.h"

#include <cstdio>

#include "platform/ads/AdService.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/os/BuildSettings.h"

namespace {

std::string FormatLine(AdService::Format format, const std::string& unitId) {
    const std::string name = AdService::FormatName(format);
    if (unitId.empty()) {
        return name + ": off (no ad unit)";
    }
    const auto status = AdService::Status(unitId);
    if (!status) {
        return name + ": not requested yet";
    }
    std::string line = name + ": " + AdService::StateName(status->state);
    if (format != AdService::Format::kBanner) {
        line += " (loads " + std::to_string(status->loads) + ", filled " + std::to_string(status->fills) + ", shown " +
                std::to_string(status->shows) + ")";
    }
    if (!status->lastError.empty() && status->state == AdService::UnitState::kIdle) {
        line += "; last error: " + status->lastError;
    }
    return line;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string Consent() {
    const auto consent = AdService::GetAdditionalConsentStatus(89);
    return !consent ? "not asked" : (*consent ? "given" : "refused");
}

}  // namespace

std::string MediationDebugger::Report() {
    const BuildSettings::Ads& ads = BuildSettings::Current().ads;
    const AdService::Options& options = AdService::CurrentOptions();
    std::string report;
    report += std::string("SDK: ") + (AdService::IsInitialized() ? "initialised" : "not initialised") + "\n";
    report += std::string("SDK key: ") + (AdService::HasSdkKey() ? "set" : "missing") + "\n";
    report += "Consent: " + Consent() + "\n";
    report += std::string("Do not sell: ") + (AdService::DoNotSell() ? "on" : "off") + "\n";
    report += "Fill rate: " + std::to_string(static_cast<int>(options.fillRate * 100.0 + 0.5)) + "%, load " +
              Seconds(options.loadSeconds) + ", video " + Seconds(options.videoSeconds) + "\n\n";
    report += FormatLine(AdService::Format::kRewarded, ads.rewardedUnitId) + "\n";
    report += FormatLine(AdService::Format::kInterstitial, ads.interstitialUnitId) + "\n";
    report += FormatLine(AdService::Format::kBanner, ads.bannerUnitId);
    return report;
}

void MediationDebugger::Start() {
    if (engine::Button* button = closeButton.Get()) {
        closeClicked_ = button->onClick.Subscribe([this] { engine::GameObject::Destroy(&GetGameObject()); });
    }
    Update();
}

void MediationDebugger::Update() {
    if (engine::Text* text = reportText.Get()) {
        text->SetText(Report());
    }
}
