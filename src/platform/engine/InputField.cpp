#include "platform/engine/InputField.h"

#include <utf8proc.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

constexpr const char* kCaret = "|";
constexpr double kCaretPeriod = 1.0;  // seconds for one on-off blink

// The code points of `s`, dropping control characters (newlines too unless allowed) and stopping
// at the limit of `room` code points (negative: no limit). Invalid bytes are dropped.
std::string Filter(const std::string& s, bool allowNewline, long room) {
    std::string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(s.size());
    while (at < size && room != 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes + at, size - at, &cp);
        if (n <= 0) {
            ++at;
            continue;
        }
        at += n;
        const bool newline = cp == '\n';
        if ((cp < 0x20 && !(newline && allowNewline)) || cp == 0x7F) {
            continue;
        }
        utf8proc_uint8_t buf[4];
        out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(utf8proc_encode_char(cp, buf)));
        if (room > 0) {
            --room;
        }
    }
    return out;
}

long CodePoints(const std::string& s) {
    long count = 0;
    for (unsigned char c : s) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

// Drops the last code point.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) {
        text->SetRichText(false);  // what the player types is shown as typed
    }
    UpdateDisplay();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    UpdateDisplay();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    if (characterLimit_ > 0 && CodePoints(text_) > characterLimit_) {
        Set(Filter(text_, multiLine_, characterLimit_), true);
    }
}

void InputField::Set(std::string text, bool notify) {
    text = Filter(text, multiLine_, characterLimit_ > 0 ? characterLimit_ : -1);
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    UpdateDisplay();
    if (notify) {
        onValueChanged.Raise(text_);
    }
}

void InputField::SetMasked(bool masked) {
    masked_ = masked;
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Text* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
    if (Text* text = textComponent_.Get()) {
        std::string shown = text_;
        if (masked_) {
            shown.clear();
            for (long i = CodePoints(text_); i > 0; --i) {
                shown += "\u2022";
            }
        }
        text->SetText(focused_ && caretShown_ ? shown + kCaret : shown);
    }
}

bool InputField::AcceptsPointer() const { return interactable_ && EventSystem::GroupsAllowInteraction(GetGameObject()); }

void InputField::PointerClicked(Vector2 /*screen*/) { ActivateInputField(); }

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && interactable_) {
        EventSystem::Select(this);
    }
}

void InputField::DeactivateInputField() {
    if (EventSystem::SelectedWidget() == this) {
        EventSystem::Deselect();
    }
}

void InputField::Selected() {
    focused_ = true;
    caretShown_ = true;
    UpdateDisplay();
}

void InputField::Deselected() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    caretShown_ = false;
    UpdateDisplay();
    onEndEdit.Raise(text_);
}

void InputField::TextTyped(const std::string& typed) {
    if (!focused_) {
        return;
    }
    const long room = characterLimit_ > 0 ? characterLimit_ - CodePoints(text_) : -1;
    if (room == 0) {
        return;
    }
    const std::string accepted = Filter(typed, multiLine_, room);
    if (!accepted.empty()) {
        SetText(text_ + accepted);
    }
}

void InputField::KeyPressed(const std::string& key) {
    if (!focused_) {
        return;
    }
    if (key == "BackSpace") {
        std::string shorter = text_;
        PopCodePoint(shorter);
        SetText(std::move(shorter));
    } else if (key == "Return") {
        if (multiLine_) {
            TextTyped("\n");
        } else {
            DeactivateInputField();
        }
    } else if (key == "Escape") {
        DeactivateInputField();
    }
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    // A sleeping game's caret stops blinking, shown.
    const bool shown = Idle::Asleep() || std::fmod(Time::UnscaledTimeAsDouble(), kCaretPeriod) < kCaretPeriod * 0.5;
    if (shown != caretShown_) {
        caretShown_ = shown;
        UpdateDisplay();
    }
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace engine
