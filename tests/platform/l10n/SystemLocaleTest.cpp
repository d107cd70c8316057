#include "platform/l10n/SystemLocale.h"

#include <gtest/gtest.h>

using l10n::SystemLocale;

namespace {

TEST(SystemLocaleTest, TakesTheLanguagePartOfALocaleName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case c : {Case{"de_DE.UTF-8", "de"}, Case{"fr_CA", "fr"}, Case{"pt-BR", "pt"}, Case{"it", "it"},
                         Case{"EN_us.utf8", "en"}, Case{"es_ES@euro", "es"}, Case{"de.UTF-8", "de"},
                         Case{"C", ""}, Case{"C.UTF-8", ""}, Case{"POSIX", ""}, Case{"", ""},
                         Case{"../../etc", ""}, Case{"zh_Hans_CN", "zh"}}) {
        EXPECT_EQ(SystemLocale::LanguageOf(c.locale), c.language) << c.locale;
    }
}

}  // namespace
