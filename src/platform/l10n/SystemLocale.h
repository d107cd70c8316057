#pragma once
#include <string>
#include <string_view>

namespace l10n {

// The language the player's system is set to.
class SystemLocale {
public:
    // The language part of a POSIX locale name, lower case: "de_DE.UTF-8" -> "de",
    // "pt-BR" -> "pt"; empty for "C", "POSIX", an empty name or one that is not a locale.
    static std::string LanguageOf(std::string_view locale);
    // The language of the locale the environment sets for messages: LC_ALL, else LC_MESSAGES,
    // else LANG (the first that is set and not empty); empty when none is.
    static std::string Language();
};

}  // namespace l10n
