#include "ui/FadeTextByCharacter.h"

#include <utf8proc.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace {

// The letters of a UTF-8 text, one code point each; a stray byte counts as a letter of its own.
std::vector<std::string> Letters(const std::string& text) {
    std::vector<std::string> letters;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(bytes + at, size - at, &cp);
        if (n <= 0) {
            n = 1;
        }
        letters.emplace_back(text, static_cast<size_t>(at), static_cast<size_t>(n));
        at += n;
    }
    return letters;
}

void EraseFirst(std::string& s, const std::string& part) {
    if (const size_t at = s.find(part); at != std::string::npos) {
        s.erase(at, part.size());
    }
}

}  // namespace

engine::Text* FadeTextByCharacter::FindText() const {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("FadeTextByCharacter on '" + Name() + "' needs a Text");
    }
    return text;
}

void FadeTextByCharacter::SetText(const std::string& text) {
    originalText = text;
    engine::Text* widget = FindText();
    if (!widget) {
        return;
    }
    std::string hidden;
    for (const std::string& letter : Letters(text)) {
        hidden += HIDDEN_OPEN + letter + HIDDEN_CLOSE;
    }
    widget->SetText(std::move(hidden));
}

void FadeTextByCharacter::RevealText() {
    engine::Text* widget = FindText();
    if (!widget) {
        return;
    }
    tweens_.KillAll();
    const size_t letters = Letters(originalText).size();
    if (letters == 0) {
        widget->SetText(originalText);
        return;
    }
    step_ = static_cast<double>(kRevealTime) / static_cast<double>(letters);
    passed_ = 0.0;
    revealed_ = 0;
    nextReveal_ = step_;
    // A colour tween to the text's own colour changes nothing: it is the clock.
    tweens_.Add(tween::Tweens::Color(*widget, widget->GetColor(), kRevealTime)
                    .SetUpdate(tween::UpdateMode::kFixed)
                    .OnUpdate([this] { OnClockStep(); })
                    .OnComplete([this] {
                        if (engine::Text* w = GetComponent<engine::Text>()) {
                            w->SetText(originalText);  // whatever is left shows now
                        }
                    }));
}

void FadeTextByCharacter::OnClockStep() {
    passed_ += engine::Time::FixedDeltaTime();
    if (passed_ + tween::kTimeEpsilon < nextReveal_) {
        return;
    }
    RevealOne();
    ++revealed_;
    nextReveal_ = step_ * (revealed_ + 1);
}

void FadeTextByCharacter::RevealOne() {
    engine::Text* widget = GetComponent<engine::Text>();
    if (!widget) {
        return;
    }
    std::string current = widget->GetText();
    EraseFirst(current, HIDDEN_OPEN);
    EraseFirst(current, HIDDEN_CLOSE);
    widget->SetText(std::move(current));
}

void FadeTextByCharacter::FadeOut() {
    engine::Text* widget = FindText();
    if (!widget) {
        return;
    }
    tweens_.Add(tween::Tweens::Fade(*widget, 0.0f, kFadeOutTime));
    if (widget->OutlineEnabled()) {
        widget->SetOutlineEnabled(false);
    }
}

engine::Vector2 FadeTextByCharacter::StartingAnchoredPosition() const {
    const engine::Vector2 p = GetRectTransform().AnchoredPosition();
    const engine::Text* widget = GetComponent<engine::Text>();
    const engine::Vector2 size = widget ? widget->PreferredSize() : engine::Vector2{};
    return {p.x - size.x / 2.0f, p.y - size.y / 4.0f};
}

engine::Vector2 FadeTextByCharacter::EndingAnchoredPosition() const {
    const engine::Vector2 p = GetRectTransform().AnchoredPosition();
    const engine::Text* widget = GetComponent<engine::Text>();
    const engine::Vector2 size = widget ? widget->PreferredSize() : engine::Vector2{};
    return {p.x + size.x / 2.0f, p.y - size.y / 4.0f};
}

float FadeTextByCharacter::Width() const {
    const engine::Text* widget = GetComponent<engine::Text>();
    return widget ? widget->PreferredSize().x : 0.0f;
}
