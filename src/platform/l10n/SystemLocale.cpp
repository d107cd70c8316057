#include "platform/l10n/SystemLocale.h"

#include <utf8proc.h>

#include <cstdlib>

namespace l10n {

std::string SystemLocale::LanguageOf(std::string_view locale) {
    const size_t end = locale.find_first_of("_-.@");
    const std::string_view part = locale.substr(0, end);
    std::string language;
    for (const char c : part) {
        const auto letter = static_cast<unsigned char>(c);
        if (letter >= 0x80 || utf8proc_isupper(letter) == utf8proc_islower(letter)) {
            return "";  // not an ASCII letter: not a language code
        }
        language += static_cast<char>(utf8proc_tolower(letter));
    }
    if (language == "c" || language == "posix") {
        return "";
    }
    return language;
}

std::string SystemLocale::Language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return LanguageOf(value);
        }
    }
    return "";
}

}  // namespace l10n
