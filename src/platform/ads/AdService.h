#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

// The ad-mediation service of the desktop build. It works like a phone's: set the SDK key,
// initialise (the report always comes, a frame later, network or not), then load, check and show
// ads per ad unit, with every outcome reported through events on the main thread. There are no ad
// networks behind it: a load takes a configurable time and is filled at a configurable rate, so
// that failures and retries can be tried out, and an ad shows as a full-screen overlay made from
// the template kOverlayTemplate (a countdown and a close button the player may press early).
class AdService {
public:
    enum class Format { kInterstitial, kRewarded, kBanner };
    enum class UnitState { kIdle, kLoading, kReady, kShowing };
    enum class BannerPosition { kTopCenter, kBottomCenter };

    static constexpr const char* kOverlayTemplate = "AdService/AdOverlay";
    static constexpr const char* kDebuggerTemplate = "AdService/MediationDebugger";
    static constexpr const char* kBannerTemplate = "AdService/Banner";

    struct Options {
        double fillRate = 1.0;      // share of loads that get an ad, 0 to 1
        double loadSeconds = 1.5;   // real seconds from a load request to its answer
        double videoSeconds = 15.0; // length of a video; the reward is earned at its end
        std::optional<bool> consent;  // the stored consent answer; none: never asked
        uint32_t seed = 0x5eed;       // of the fill draws, so a run can be repeated
    };
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = true;
        std::string consentFlowUserGeography = "unknown";
        std::string ToString() const;
    };
    struct ErrorInfo {
        int code = 0;
        std::string message;
    };
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string format;
        std::string networkName = "Quillet House Ads";
    };
    struct Reward {
        std::string label = "reward";
        int amount = 1;
    };
    // One unit as the mediation debugger shows it.
    struct UnitStatus {
        Format format = Format::kRewarded;
        UnitState state = UnitState::kIdle;
        int loads = 0;     // load requests answered
        int fills = 0;     // of them, filled
        int shows = 0;     // ads shown to their end or closed
        std::string lastError;
    };

    using UnitEvent = engine::Event<const std::string&, const AdInfo&>;
    using UnitErrorEvent = engine::Event<const std::string&, const ErrorInfo&>;
    using DisplayErrorEvent = engine::Event<const std::string&, const ErrorInfo&, const AdInfo&>;
    struct InterstitialEvents {
        UnitEvent loaded, displayed, hidden;
        UnitErrorEvent loadFailed;
        DisplayErrorEvent displayFailed;
    };
    struct RewardedEvents {
        UnitEvent loaded, displayed, hidden;
        UnitErrorEvent loadFailed;
        DisplayErrorEvent displayFailed;
        engine::Event<const std::string&, const Reward&, const AdInfo&> receivedReward;
    };

    static InterstitialEvents& Interstitial();
    static RewardedEvents& Rewarded();
    static engine::Event<const SdkConfiguration&>& OnSdkInitialized();

    // Replaces the behaviour options (tests); by default they come from the build settings.
    static void Configure(const Options& options);
    static const Options& CurrentOptions();

    static void SetSdkKey(const std::string& key);
    static bool HasSdkKey();
    // The "initialised" report follows in a later frame; asking again after it repeats it.
    static void InitializeSdk();
    static bool IsInitialized();
    // The consent answer for one ad-technology provider; none when the player was never asked.
    static std::optional<bool> GetAdditionalConsentStatus(int atpId);
    static void SetDoNotSell(bool doNotSell);
    static bool DoNotSell();

    static void LoadInterstitial(const std::string& unitId);
    static bool IsInterstitialReady(const std::string& unitId);
    static void ShowInterstitial(const std::string& unitId);

    static void LoadRewardedAd(const std::string& unitId);
    static bool IsRewardedAdReady(const std::string& unitId);
    static void ShowRewardedAd(const std::string& unitId);

    static void CreateBanner(const std::string& unitId, BannerPosition position);
    static void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static bool IsBannerShown(const std::string& unitId);

    static void ShowMediationDebugger();
    // The state of one unit; none when the game never used it.
    static std::optional<UnitStatus> Status(const std::string& unitId);
    static bool IsShowingAd();

    // Called by the overlay: the video ran to its end, or the player closed it.
    static void OverlayFinished(const std::string& unitId);
    static void OverlayClosed(const std::string& unitId);

    // Back to "not initialised" with no units, events or timers (tests).
    static void Reset();

    static std::string FormatName(Format format);
    static std::string StateName(UnitState state);
};
