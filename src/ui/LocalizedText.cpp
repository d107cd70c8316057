#include "ui/LocalizedText.h"

#include "platform/engine/Text.h"
#include "platform/l10n/LocalizationManager.h"

using l10n::LocalizationManager;

void LocalizedText::SetTerm(const std::string& key) {
    term = key;
    Refresh();
}

void LocalizedText::Start() {
    Refresh();
    languageChanged_ = LocalizationManager::OnLanguageChanged().Subscribe([this] { Refresh(); });
}

void LocalizedText::OnDestroy() { languageChanged_.Reset(); }

void LocalizedText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (!text || term.empty()) {
        return;
    }
    text->SetText(LocalizationManager::GetTermTranslation(term));
    if (keepFont) {
        return;
    }
    // The languages' fonts are bold faces; a regular text keeps the regular face of the family.
    std::string font = LocalizationManager::FontFor(LocalizationManager::CurrentLanguageCode());
    const std::string bold = "-Bold";
    const std::string& current = text->Font();
    const bool isBold = current.size() >= bold.size() && current.compare(current.size() - bold.size(), bold.size(), bold) == 0;
    if (!isBold && font.size() > bold.size() && font.compare(font.size() - bold.size(), bold.size(), bold) == 0) {
        font.erase(font.size() - bold.size());
    }
    text->SetFont(font);
}
