#pragma once
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "play/KeyboardLetter.h"

// The on-screen keyboard of the gameplay screen, built from the per-language layouts in
// assets/keyboards/<code>.json:
//   {"languageCode":"de","layout":"QWERTZ","scale":0.92,"xSpacing":6,"ySpacing":16,
//    "rows":[["Q","W",...],["A",...],["Y",...]]}
// Every language's keyboard shares one set of key objects: the key in row r, place i shows the
// letter that language has there, or hides when it has none. Enter and Delete close the last row.
namespace keyboard_template {

inline constexpr float kKeyWidth = 96.0f;
inline constexpr float kWideKeyWidth = 150.0f;
inline constexpr float kKeyHeight = 136.0f;
inline constexpr int kRows = 3;

struct LanguageKeyboard {
    std::string languageCode;
    std::string layout;
    float scale = 1.0f;
    float xSpacing = 9.0f;
    float ySpacing = 18.0f;
    std::vector<std::vector<std::string>> rows;
};

// The layout of one language from its JSON text; none (with `error` set) when malformed.
bool ParseKeyboard(const std::string& json, LanguageKeyboard& out, std::string& error);
// The layouts of every language the game ships (missing or broken files are logged and skipped).
std::vector<LanguageKeyboard> LoadKeyboards();

struct BuiltKeyboard {
    engine::GameObject* root = nullptr;
    std::vector<engine::Ref<KeyboardLetter>> keys;  // letter keys in row order, then Enter, Delete
};

// Builds the keyboard under `parent`, anchored to the parent's bottom centre. Keys are named
// after the letter they show in `languageCode` ("Key_Q"), "Key_Enter" and "Key_Delete".
BuiltKeyboard BuildKeyboard(engine::GameObject* parent, const std::vector<LanguageKeyboard>& keyboards,
                            const std::string& languageCode);

// The height of the keyboard with its rows and spacings at scale 1.
float KeyboardHeight(const LanguageKeyboard& keyboard);

}  // namespace keyboard_template
