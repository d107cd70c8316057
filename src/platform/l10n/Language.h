#pragma once
#include <string>

namespace l10n {

// One language the game ships, as languages.json lists it.
struct Language {
    std::string code;  // "en", "pt", ... (a region part is kept as written: "pt-BR")
    std::string name;  // the language's own name: "Deutsch"
    std::string font;  // the font its texts are drawn with
    bool enabled = true;
};

}  // namespace l10n
