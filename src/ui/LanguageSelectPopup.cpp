#include "ui/LanguageSelectPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/l10n/LocalizationManager.h"

using l10n::LocalizationManager;

engine::Event<>& LanguageSelectPopup::OnLanguageUpdated() {
    static engine::Event<> event;
    return event;
}

void LanguageSelectPopup::Start() {
    Popup::Start();
    BuildList();
}

void LanguageSelectPopup::BuildList() {
    engine::GameObject* parent = rowsParent.Get();
    if (!parent || parent->ChildCount() > 0) {
        return;
    }
    const std::string current = LocalizationManager::CurrentLanguageCode();
    int count = 0;
    int currentPosition = 0;
    for (const l10n::Language& language : LocalizationManager::Languages()) {
        if (!LocalizationManager::IsLanguageEnabled(language.code)) {
            continue;
        }
        engine::GameObject* row = engine::Resources::Instantiate(rowTemplate, parent);
        auto* button = row ? row->GetComponent<LanguageSelectButton>() : nullptr;
        if (!button) {
            continue;
        }
        row->SetName(rowTemplate + "_" + language.code);  // rows can be told apart by path
        button->Init(language.name, language.code, FontFor(language.code), [this] { OnLanguageButtonPressed(); });
        if (language.code == current) {
            currentPosition = count;
        }
        ++count;
    }
    // A language in the upper half of the list is brought into view from the top.
    if (currentPosition < count / 2) {
        StartCoroutine(ScrollToTop());
    }
}

std::string LanguageSelectPopup::FontFor(const std::string& languageCode) const {
    for (const FontData& entry : fontData) {
        if (entry.languageCode == languageCode) {
            return entry.font;
        }
    }
    if (!fontData.empty()) {
        return fontData.front().font;
    }
    return LocalizationManager::FontFor(languageCode);
}

engine::Routine LanguageSelectPopup::ScrollToTop() {
    co_await engine::WaitForSeconds{kScrollStartDelay};
    while (true) {
        engine::ScrollRect* scroll = scrollRect.Get();
        if (!scroll) {
            co_return;
        }
        const float position = scroll->VerticalNormalizedPosition();
        if (position >= 0.95f) {
            scroll->SetVerticalNormalizedPosition(1.0f);
            co_return;
        }
        scroll->SetVerticalNormalizedPosition(position + kScrollSpeed * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

void LanguageSelectPopup::OnLanguageButtonPressed() {
    if (OnLanguageUpdated().HandlerCount() > 0) {
        OnLanguageUpdated().Raise();
    }
    for (LanguageSelectButton* row : Rows()) {
        row->UpdateState();
    }
}

std::vector<LanguageSelectButton*> LanguageSelectPopup::Rows() const {
    std::vector<LanguageSelectButton*> rows;
    engine::GameObject* parent = rowsParent.Get();
    if (!parent) {
        return rows;
    }
    for (const auto& child : parent->Children()) {
        if (auto* row = child->GetComponent<LanguageSelectButton>()) {
            rows.push_back(row);
        }
    }
    return rows;
}
