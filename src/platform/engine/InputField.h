#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Object.h"

namespace engine {

class Text;

// A box the player types into. A tap focuses it; typed text is added at the end, BackSpace takes
// the last letter off; Return ends editing (or starts a new line when multi-line); Escape or a
// tap elsewhere ends editing too. The placeholder shows while the text is empty.
class InputField : public Component, public PointerTarget, public KeyboardTarget {
public:
    // What the phone's on-screen keyboard should offer; desktop keyboards ignore it.
    enum class KeyboardType { kDefault, kNumberPad, kEmailAddress };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* placeholder);

    // Letters (code points) allowed; 0 means no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    KeyboardType GetKeyboardType() const { return keyboardType_; }
    void SetKeyboardType(KeyboardType type) { keyboardType_ = type; }
    // A password field shows one dot per letter, never the text itself.
    bool Masked() const { return masked_; }
    void SetMasked(bool masked);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Raised with the text after every change, and when editing ends.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool AcceptsPointer() const override;
    void PointerClicked(Vector2 screen) override;
    void TextTyped(const std::string& text) override;
    void KeyPressed(const std::string& key) override;
    void Selected() override;
    void Deselected() override;

protected:
    void Start() override { UpdateDisplay(); }
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void UpdateDisplay();

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    int characterLimit_ = 0;
    bool multiLine_ = false;
    bool masked_ = false;
    bool interactable_ = true;
    bool focused_ = false;
    bool caretShown_ = false;
    KeyboardType keyboardType_ = KeyboardType::kDefault;
};

}  // namespace engine
