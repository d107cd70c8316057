#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Event.h"

// Every value the game's operators can change without a release: the coin economy, rewards,
// word lists, enabled languages, switches, the attribution, rating and feedback-mail records and
// two web addresses. Registers the built-in defaults with the remote configuration service,
// fetches once per run, copies every value into a typed property and raises OnFetched once.
// Until then the properties hold zero values (0, false, empty), except ShowMaxConsentPrompt
// (true) and ShowDailyRewardAfterLaunches (1).
class RemoteConfigManager {
public:
    // Starts the fetch, once per process; later calls return at once and never call their
    // callback. The callback (may be empty) and OnFetched run on the main thread after the load,
    // also when the fetch failed (the values then are the last activated ones, else the defaults).
    static void Initialize(std::function<void()> onFetchComplete = nullptr);
    // True from the moment Initialize began, not when values have arrived.
    static bool IsInitialized();
    // Raised once per process, after every property has been loaded.
    static engine::Event<>& OnFetched();

    static int32_t StartingCoins();
    static int32_t LevelPlayCoins();
    static int32_t LevelCompleteCoins();
    static int32_t BonusCoins();
    static const std::string& WordsDataJson();
    static const std::string& SharingURL();
    static int32_t DailyBonusCoins();
    static int32_t HintCoins();
    static const std::string& AdjustDataJson();
    static bool ShowHowToPlayButton();
    static bool ShowInteractiveTutorial();
    static const std::string& SenderEmailInfoJson();
    static const std::string& RatePopupDataJson();
    static const std::string& DoubleLetterTutorialDataJson();
    static const std::string& EnabledLanguagesJson();
    static int32_t StartingHints();
    static int32_t RewardedVideoHints();
    static int32_t RewardedVideoCoins();
    static int32_t HintAnimateTime();
    static int32_t HideLevelStartMessageAfterLevels();
    static bool ShowMaxConsentPrompt();
    static bool IsAgeRestrictedUser();
    static bool CCPADoNotSell();
    static int32_t ShowDailyRewardAfterLaunches();
    static bool TapToStartTutorialOnceForAllLanguages();
    static const std::string& PrivacyPolicyURL();

    // A key read as a 32-bit float: the service's number reading, else the value's text parsed
    // the same way on every device (sign, decimal point, exponent, surrounding white space);
    // 0 when it is no number.
    static float GetFloatValue(const std::string& key);

    // Back to the state before Initialize, with no subscribers (tests).
    static void Reset();

private:
    static void SetDefaultValues();
    static void LoadValues(const std::function<void()>& onFetchComplete);
    static int32_t GetInt(const std::string& key);
    static bool GetBool(const std::string& key);
    static std::string GetString(const std::string& key);
    static std::string SenderEmailInfoDefault();
};
