#include "services/RatePopupData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumbers.h"
#include "platform/engine/Log.h"

RatePopupData RatePopupData::Parse(const std::string& json) {
    if (json.empty()) {
        return {};
    }
    try {
        const auto j = nlohmann::json::parse(json);
        RatePopupData data;
        if (j.contains("showRateAfterCompletingPuzzles") && !j["showRateAfterCompletingPuzzles"].is_null()) {
            data.showRateAfterCompletingPuzzles = engine::ReadIntegers<int>(j["showRateAfterCompletingPuzzles"]);
        }
        data.isActiveOnAndroid = j.value("isActiveOnAndroid", false);
        data.isActiveOnIOS = j.value("isActiveOnIOS", false);
        data.showAndroidSystemPopupDirectly = j.value("showAndroidSystemPopupDirectly", false);
        data.showIOSSystemPopupDirectly = j.value("showIOSSystemPopupDirectly", false);
        if (j.contains("supportEmails") && !j["supportEmails"].is_null()) {
            data.supportEmails = j["supportEmails"].get<std::vector<std::string>>();
        }
        return data;
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("rate_popup_data could not be read, rating prompts are off: ") + ex.what());
        return {};
    }
}
