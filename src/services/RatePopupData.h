#pragma once
#include <optional>
#include <string>
#include <vector>

// The remote "rate_popup_data" record: when and how to ask for a store rating.
struct RatePopupData {
    std::optional<std::vector<int>> showRateAfterCompletingPuzzles;  // none when the record lacks it
    bool isActiveOnAndroid = false;
    bool isActiveOnIOS = false;
    bool showAndroidSystemPopupDirectly = false;
    bool showIOSSystemPopupDirectly = false;
    std::optional<std::vector<std::string>> supportEmails;

    bool IsActive() const { return isActiveOnAndroid; }
    bool ShowSystemPopupDirectly() const { return showAndroidSystemPopupDirectly; }

    // The default record (inactive, no thresholds, no addresses) for an empty or unreadable text.
    static RatePopupData Parse(const std::string& json);
};
