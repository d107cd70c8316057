#pragma once
#include <string>
#include <vector>

#include "data/AccentsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "play/KeyboardLetter.h"

// Lets a physical keyboard play: a typed letter presses the on-screen key of that letter exactly
// as a tap would (sound, events, states), Return presses Enter and BackSpace presses Delete. A
// typed accented letter without a key of its own presses the key of the letter it folds to in
// the language's accent table. A key that a tap could not reach now (covered by a popup, hidden,
// not interactable) is not pressed, and letters the language has no key for are ignored.
class KeyboardInput : public engine::Component {
public:
    std::vector<engine::Ref<KeyboardLetter>> keys;
    AccentsData accentsData;

    // The key a typed letter (one code point, any case) reaches in the current language, or null.
    KeyboardLetter* KeyForLetter(const std::string& letter) const;
    KeyboardLetter* KeyOfType(KeyboardLetter::LetterType type) const;
    // Presses the key as a tap would; false when a tap could not reach it now.
    static bool Press(KeyboardLetter* key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnText(const std::string& text);
    void OnKey(const std::string& key);
    KeyboardLetter* ExactKey(const std::string& upper) const;
    static bool IsTyping();

    engine::Subscription textSubscription_;
    engine::Subscription keySubscription_;
};
