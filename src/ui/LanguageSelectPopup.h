#pragma once
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ScrollRect.h"
#include "ui/LanguageSelectButton.h"
#include "ui/Popup.h"

// The list of the game's languages, one row each; pressing a row switches the language at once
// and the popup stays open.
class LanguageSelectPopup : public Popup {
public:
    struct FontData {
        std::string languageCode;
        std::string font;
    };

    static constexpr float kScrollStartDelay = 0.5f;
    static constexpr float kScrollSpeed = 40.0f;  // normalised positions per second

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> rowsParent;
    std::string rowTemplate;  // resource path of the row (a LanguageSelectButton)
    std::vector<FontData> fontData;

    // Raised after the player has switched the language.
    static engine::Event<>& OnLanguageUpdated();

    // The row of each language, in the list's order.
    std::vector<LanguageSelectButton*> Rows() const;

protected:
    void Start() override;

private:
    void BuildList();
    std::string FontFor(const std::string& languageCode) const;
    void OnLanguageButtonPressed();
    engine::Routine ScrollToTop();
};
