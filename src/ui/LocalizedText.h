#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Keeps the text widget on its object showing a term in the current language, also after the
// player switches the language while the text is on screen (the menu on the map stays open).
class LocalizedText : public engine::Component {
public:
    std::string term;
    bool keepFont = false;  // leave the font alone (texts drawn in a face of their own)

    // Shows the term now and after every language change.
    void SetTerm(const std::string& key);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Subscription languageChanged_;
};
