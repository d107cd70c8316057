#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Values chosen when the game is built and kept out of the sources: addresses, the feedback
// sender account, ad and attribution keys, the cheat console's passwords and tap sequence. They
// come from a JSON file outside the source tree (docs/settings.md). Several are secrets: they are
// never logged, shown or written anywhere by the game; problems are reported by key name only.
class BuildSettings {
public:
    struct SenderEmail {
        std::string email;
        std::string password;
        std::string server;
        int32_t port = 587;
    };
    struct Ads {
        std::string sdkKey;
        std::string rewardedUnitId;
        std::string interstitialUnitId;
        std::string bannerUnitId;
        // The desktop ad service's behaviour, so that failures and retries can be tried out:
        // the share of loads that get an ad, how long a load takes and how long a video runs.
        double fillRate = 1.0;
        double loadSeconds = 1.5;
        double videoSeconds = 15.0;
    };
    struct Attribution {
        std::string appToken;
        std::map<std::string, std::string> eventTokens;  // event name -> token
    };
    // One step of the cheat console's tap sequence: a screen region (0 top-left ... 8
    // bottom-right, 9 none) and the taps needed there.
    struct TapStep {
        int32_t side = 0;
        int32_t tapCount = 0;
    };
    struct Cheat {
        std::vector<std::string> passwords;
        std::vector<TapStep> tapSequence;
    };

    std::string sharingUrl;
    std::string privacyPolicyUrl;
    std::string storeUrl;
    SenderEmail senderEmail;
    Ads ads;
    Attribution attribution;
    Cheat cheat;
    std::string remoteConfigUrl;
    std::string analyticsEndpoint;
    double configConnectTimeoutSeconds = 3.0;
    double configTimeoutSeconds = 4.0;

    // The settings of this run, read from DefaultPath() on first use. A missing file gives empty
    // settings (logged once, at info level); a malformed one gives empty settings and an error
    // naming the file and what is wrong with it.
    static const BuildSettings& Current();
    // Replaces the settings of this run (tests, tools).
    static void Use(BuildSettings settings);
    // Forgets the settings of this run; the next Current() reads the file again.
    static void Reset();

    // $QUILLET_SETTINGS, else $XDG_CONFIG_HOME/quillet/settings.json, else
    // ~/.config/quillet/settings.json; empty when none of them can be formed.
    static std::string DefaultPath();
    static BuildSettings LoadFile(const std::string& path);
    // Settings from a JSON text; `source` names it in the log. A member of the wrong type is
    // ignored (logged by name); a text that is not a JSON object gives empty settings.
    static BuildSettings Parse(std::string_view text, const std::string& source);
};
