#include "dictionary_builder/LanguageProfile.h"

namespace words {

namespace {

const std::u32string LATIN = U"abcdefghijklmnopqrstuvwxyz";

// Level words that a family game should not hide (vulgar words and slurs, and the proper names
// that the German list capitalises like nouns); they stay valid guesses.
const std::vector<std::string> ENGLISH_EXCLUDED = {
    "bitch", "boobs", "dildo", "dykes", "fagot", "honky", "horny", "kinky", "negro", "penis",
    "pimps", "porno", "prick", "pussy", "semen", "skank", "sperm", "spick", "titty", "whore",
};
const std::vector<std::string> ITALIAN_EXCLUDED = {"cazzo", "merda", "negro", "troia"};
const std::vector<std::string> PORTUGUESE_EXCLUDED = {"bicha", "bosta", "cagar", "merda", "porra", "tetas"};
const std::vector<std::string> SPANISH_EXCLUDED = {"cagar", "polla", "verga", "zorra"};
const std::vector<std::string> FRENCH_EXCLUDED = {"bitte", "foutu", "garce", "merde", "nègre"};
const std::vector<std::string> GERMAN_EXCLUDED = {
    "arsch", "huren", "neger", "nutte", "pisse",
    "adele", "adria", "alpen", "amrum", "asien", "bambi", "diana", "dolly", "donau", "erika",
    "fritz", "grimm", "hades", "jesus", "judas", "juist", "khmer", "kreta", "linux", "louis",
    "maori", "mekka", "oscar", "pluto", "posen", "rhein", "roger", "satan", "tatar", "tibet",
    "venus", "verdi",
};

LanguageProfile English() {
    LanguageProfile profile;
    profile.languageCode = "en";
    profile.keyboardLetters = LATIN;
    profile.guessLists = {"american-english-small", "american-english-huge"};
    profile.commonList = "american-english-small";
    profile.thesaurus = "th_en_US_v2.dat";
    profile.doubleLetterLevel = 1200;
    profile.excludedLevelWords = ENGLISH_EXCLUDED;
    return profile;
}

LanguageProfile Italian() {
    LanguageProfile profile;
    profile.languageCode = "it";
    profile.keyboardLetters = LATIN;
    profile.foldGroups = {{U'a', U"àá"}, {U'e', U"èé"}, {U'i', U"ìíî"}, {U'o', U"òó"}, {U'u', U"ùú"}};
    profile.guessLists = {"italian"};
    profile.thesaurus = "th_it_IT_v2.dat";
    profile.doubleLetterLevel = 2;
    profile.excludedLevelWords = ITALIAN_EXCLUDED;
    return profile;
}

LanguageProfile Portuguese() {
    LanguageProfile profile;
    profile.languageCode = "pt";
    profile.keyboardLetters = LATIN;
    profile.foldGroups = {{U'a', U"áàâã"}, {U'c', U"ç"}, {U'e', U"éê"}, {U'i', U"í"},
                          {U'o', U"óôõ"}, {U'u', U"úü"}};
    profile.guessLists = {"portuguese"};
    profile.thesaurus = "th_pt_PT_v2.dat";
    profile.doubleLetterLevel = 200;
    profile.excludedLevelWords = PORTUGUESE_EXCLUDED;
    return profile;
}

LanguageProfile Spanish() {
    LanguageProfile profile;
    profile.languageCode = "es";
    profile.keyboardLetters = U"abcdefghijklmnñopqrstuvwxyz";
    profile.foldGroups = {{U'a', U"á"}, {U'e', U"é"}, {U'i', U"í"}, {U'o', U"ó"}, {U'u', U"úü"}};
    profile.guessLists = {"spanish"};
    profile.thesaurus = "th_es_ES_v2.dat";
    profile.doubleLetterLevel = 200;
    profile.excludedLevelWords = SPANISH_EXCLUDED;
    return profile;
}

LanguageProfile French() {
    LanguageProfile profile;
    profile.languageCode = "fr";
    profile.keyboardLetters = LATIN;
    profile.foldGroups = {{U'a', U"àâ"}, {U'c', U"ç"}, {U'e', U"éèêë"}, {U'i', U"îï"},
                          {U'o', U"ô"}, {U'u', U"ùûü"}, {U'y', U"ÿ"}};
    profile.guessLists = {"french"};
    profile.thesaurus = "thes_fr.dat";
    profile.doubleLetterLevel = 200;
    profile.excludedLevelWords = FRENCH_EXCLUDED;
    return profile;
}

LanguageProfile German() {
    LanguageProfile profile;
    profile.languageCode = "de";
    profile.keyboardLetters = LATIN + U"äöüß";
    profile.capitalPolicy = CapitalPolicy::kNounsAreCapitalised;
    profile.guessLists = {"ngerman"};
    profile.thesaurus = "th_de_DE_v2.dat";
    // The list capitalises names like nouns; the thesaurus files places under these terms.
    profile.nameHypernyms = {"Hauptstadt", "Stadt", "Großstadt", "Millionenstadt", "Weltstadt",
                             "Metropole", "Land", "Staat", "Nationalstaat", "Nation", "Insel",
                             "Nordseeinsel", "Ostseeinsel", "Fluss", "Strom", "Bundesland", "Region",
                             "Landschaft", "Vorname", "Kontinent", "Meer", "Gebirge", "Halbinsel",
                             "Republik", "Königreich", "Provinz", "Kanton", "Ortschaft", "Gemeinde",
                             "Kreisstadt", "Hafenstadt", "Inselgruppe", "Stadtstaat"};
    profile.doubleLetterLevel = 200;
    profile.excludedLevelWords = GERMAN_EXCLUDED;
    return profile;
}

} // namespace

bool LanguageProfile::IsKeyboardLetter(char32_t letter) const {
    return keyboardLetters.find(letter) != std::u32string::npos;
}

char32_t LanguageProfile::Typed(char32_t letter) const {
    if (IsKeyboardLetter(letter)) {
        return letter;
    }
    for (const FoldGroup& group : foldGroups) {
        if (group.accented.find(letter) != std::u32string::npos) {
            return group.plain;
        }
    }
    return 0;
}

std::u32string LanguageProfile::Typed(std::u32string_view word) const {
    std::u32string out;
    out.reserve(word.size());
    for (char32_t letter : word) {
        const char32_t typed = Typed(letter);
        if (typed == 0) {
            return {};
        }
        out.push_back(typed);
    }
    return out;
}

std::vector<LanguageProfile> LanguageProfile::Shipped() {
    return {English(), Italian(), Portuguese(), Spanish(), French(), German()};
}

} // namespace words
