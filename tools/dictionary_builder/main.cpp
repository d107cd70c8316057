// Build-time tool: turns Debian's Hunspell dictionaries, word lists and thesauri, and the
// committed frequency lists and exclusion lists, into the game's dictionary database and (on
// demand) into the keyboard letters, accent table and built-in level lists. Prints a report per
// language.
//
//   dictionary_builder database   SOURCES --out FILE [--levels-out FILE] [--report FILE]
//   dictionary_builder scene-data SOURCES --out-dir DIR [--report FILE]
//   dictionary_builder extract --hunspell DIR --language CODE --in LIST --out FILE
//   SOURCES: --words DIR --thesaurus DIR --hunspell DIR --unmunch PATH --data DIR
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <future>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary_builder/DictionaryWriter.h"
#include "dictionary_builder/FrequencyList.h"
#include "dictionary_builder/LanguageWords.h"
#include "dictionary_builder/LevelListBuilder.h"
#include "dictionary_builder/SceneDataWriter.h"
#include "dictionary_builder/Unicode.h"

using namespace words;

namespace {

// The level lists are a shipped resource: the same inputs must give the same lists.
constexpr uint64_t LEVEL_LIST_SEED = 0x51756967'6c657421ULL;
// As many levels as the pool has words among the list's 10,000 most frequent, within these
// bounds: levels past the list draw pool words at random, which suits the rarer words as well.
constexpr size_t LEVEL_COUNT = 1500;
constexpr size_t MINIMUM_LEVELS = 1000;
constexpr size_t FREQUENT_WORDS = 10000;

using LevelLists = std::vector<std::pair<std::string, std::vector<std::string>>>;

uint64_t SeedFor(const std::string& languageCode) {
    return LEVEL_LIST_SEED ^ LevelListBuilder::Fnv1a(languageCode);
}

int Usage() {
    std::cerr << "usage: dictionary_builder database   SOURCES --out FILE [--levels-out FILE] [--report FILE]\n"
                 "       dictionary_builder scene-data SOURCES --out-dir DIR [--report FILE]\n"
                 "       dictionary_builder extract --hunspell DIR --language CODE --in LIST --out FILE\n"
                 "       SOURCES: --words DIR --thesaurus DIR --hunspell DIR --unmunch PATH --data DIR\n";
    return 2;
}

std::map<std::string, std::string> ReadOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    return options;
}

// Each language on a thread of its own: the affix expansion of the larger dictionaries takes
// seconds, and the languages share nothing.
bool BuildAll(const std::vector<LanguageProfile>& profiles, const WordSources& sources,
              std::vector<LanguageWords>& languages) {
    std::vector<std::future<std::pair<std::optional<LanguageWords>, std::string>>> jobs;
    for (const LanguageProfile& profile : profiles) {
        jobs.push_back(std::async(std::launch::async, [&profile, &sources] {
            std::string error;
            auto words = LanguageWordsBuilder::Build(profile, sources, error);
            return std::make_pair(std::move(words), error);
        }));
    }
    bool ok = true;
    for (auto& job : jobs) {
        auto [words, error] = job.get();
        if (!words) {
            std::cerr << "dictionary_builder: " << error << "\n";
            ok = false;
            continue;
        }
        languages.push_back(std::move(*words));
    }
    return ok;
}

LevelLists BuildLevelLists(const std::vector<LanguageProfile>& profiles, const std::vector<LanguageWords>& languages) {
    LevelLists lists;
    for (size_t i = 0; i < profiles.size(); ++i) {
        LevelListOptions options;
        const auto frequent = static_cast<size_t>(std::count_if(
            languages[i].pool.begin(), languages[i].pool.end(),
            [](const RankedWord& word) { return word.listRank != 0 && word.listRank <= FREQUENT_WORDS; }));
        // At least up to the level that shows the double-letter message, whose word repeats one.
        const size_t minimum = std::max(MINIMUM_LEVELS, static_cast<size_t>(std::max(0, profiles[i].doubleLetterLevel)));
        options.levelCount = std::clamp(frequent, minimum, LEVEL_COUNT);
        options.doubleLetterLevel = profiles[i].doubleLetterLevel;
        options.seed = SeedFor(profiles[i].languageCode);
        lists.emplace_back(profiles[i].languageCode, LevelListBuilder::Build(languages[i].pool, options));
    }
    return lists;
}

std::string Percent(size_t part, size_t whole) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << (whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole)) << "%";
    return text.str();
}

// The report as a Markdown table (docs/words.md shows it), and the refused common words.
std::string Report(const std::vector<LanguageWords>& languages, const LevelLists& lists) {
    std::ostringstream table;
    std::ostringstream notes;
    table << "| | " ;
    for (const auto& language : languages) {
        table << language.languageCode << " | ";
    }
    table << "\n|---|";
    for (size_t i = 0; i < languages.size(); ++i) {
        table << "---|";
    }
    std::map<std::string, std::vector<std::string>> rows;
    const std::vector<std::string> order = {
        "word list entries", "five-letter forms from the affix rules", "valid guesses", "of them with accents",
        "common five-letter words accepted as guesses", "English words left out of that measure", "entries marked as no words, left out", "excluded words (exclusion list)", "pool words",
        "of them ranked by the frequency list", "levels", "levels in the 10,000 most frequent",
        "levels whose word or a form of it is in them", "first 100 levels in the 2,000 most frequent",
        "levels on the exclusion list", "most levels sharing an ending in 100"};
    for (size_t i = 0; i < languages.size(); ++i) {
        const LanguageWords& language = languages[i];
        const LanguageReport& report = language.report;
        const auto& levels = lists[i].second;
        std::map<std::string, const RankedWord*> byWord;
        for (const RankedWord& ranked : language.pool) {
            byWord.emplace(ranked.word, &ranked);
        }
        size_t accented = 0;
        for (const auto& [word, hasAccent] : language.guesses) {
            accented += hasAccent ? 1 : 0;
        }
        size_t excludedLevels = 0;
        for (const std::string& word : levels) {
            excludedLevels += language.excluded.contains(word) ? 1 : 0;
        }
        size_t inList = 0;
        size_t formInList = 0;
        size_t earlyInList = 0;
        std::vector<std::u32string> typed;
        for (size_t level = 0; level < levels.size(); ++level) {
            const RankedWord* ranked = byWord.at(levels[level]);
            const bool own = ranked->listRank != 0 && ranked->listRank <= FREQUENT_WORDS;
            inList += own ? 1 : 0;
            formInList += ranked->rank != 0 && ranked->rank <= FREQUENT_WORDS ? 1 : 0;
            earlyInList += level < 100 && ranked->listRank != 0 && ranked->listRank <= 2000 ? 1 : 0;
            typed.push_back(Unicode::Decode(ranked->typed).value_or(U""));
        }
        rows["word list entries"].push_back(std::to_string(report.listEntries));
        rows["five-letter forms from the affix rules"].push_back(std::to_string(report.expandedForms));
        rows["valid guesses"].push_back(std::to_string(language.guesses.size()));
        rows["of them with accents"].push_back(std::to_string(accented));
        rows["common five-letter words accepted as guesses"].push_back(
            Percent(report.commonAccepted, report.commonFiveLetter) + " of " + std::to_string(report.commonFiveLetter));
        rows["English words left out of that measure"].push_back(std::to_string(report.commonForeign));
        rows["entries marked as no words, left out"].push_back(std::to_string(report.commonNotWords));
        rows["excluded words (exclusion list)"].push_back(std::to_string(report.excluded));
        rows["pool words"].push_back(std::to_string(language.pool.size()));
        rows["of them ranked by the frequency list"].push_back(std::to_string(report.fromFrequency));
        rows["levels"].push_back(std::to_string(levels.size()));
        rows["levels in the 10,000 most frequent"].push_back(Percent(inList, levels.size()));
        rows["levels whose word or a form of it is in them"].push_back(Percent(formInList, levels.size()));
        rows["first 100 levels in the 2,000 most frequent"].push_back(Percent(earlyInList, std::min<size_t>(100, levels.size())));
        rows["levels on the exclusion list"].push_back(std::to_string(excludedLevels));
        rows["most levels sharing an ending in 100"].push_back(
            std::to_string(LevelListBuilder::MostCommonEndingInWindow(typed, 100)));
        notes << "- " << language.languageCode << " common five-letter words refused:";
        for (const std::string& word : report.commonRefused) {
            notes << " " << word;
        }
        notes << "\n";
    }
    for (const std::string& row : order) {
        table << "\n| " << row << " | ";
        for (const std::string& cell : rows[row]) {
            table << cell << " | ";
        }
    }
    table << "\n\n" << notes.str();
    return table.str();
}

bool WriteReport(const std::string& text, const std::string& path) {
    std::cout << text;
    return path.empty() || SceneDataWriter::WriteFile(path, text);
}

bool CheckLevels(const LevelLists& lists) {
    bool ok = true;
    for (const auto& [code, levels] : lists) {
        if (levels.size() < MINIMUM_LEVELS) {
            std::cerr << "dictionary_builder: " << code << " has only " << levels.size() << " levels\n";
            ok = false;
        }
    }
    return ok;
}

int WriteDatabase(const std::vector<LanguageWords>& languages, const LevelLists& lists,
                  std::map<std::string, std::string>& options) {
    std::string error;
    if (!DictionaryWriter::Write(options["--out"], languages, error)) {
        std::cerr << "dictionary_builder: " << error << "\n";
        return 1;
    }
    // The level lists these sources give, for the check that the committed ones are reproduced.
    const std::string levelsOut = options["--levels-out"];
    if (!levelsOut.empty() && !SceneDataWriter::WriteFile(levelsOut, SceneDataWriter::WordsDataJson(lists))) {
        std::cerr << "dictionary_builder: cannot write " << levelsOut << "\n";
        return 1;
    }
    return 0;
}

int WriteSceneData(const std::vector<LanguageProfile>& profiles, const LevelLists& lists, const std::string& outDir) {
    const bool written = SceneDataWriter::WriteFile(outDir + "/letters.json", SceneDataWriter::LettersJson(profiles)) &&
                         SceneDataWriter::WriteFile(outDir + "/accents.json", SceneDataWriter::AccentsJson(profiles)) &&
                         SceneDataWriter::WriteFile(outDir + "/remote_config_words_backup.json",
                                                    SceneDataWriter::WordsDataJson(lists));
    if (!written) {
        std::cerr << "dictionary_builder: cannot write into " << outDir << "\n";
        return 1;
    }
    return 0;
}

// Writes the entries of a whole frequency list (one word a line) that the builder reads, each
// with its rank, so that a committed extract holds no more of a list than the build needs.
int WriteExtract(std::map<std::string, std::string>& options) {
    const auto profiles = LanguageProfile::Shipped();
    const auto profile = std::find_if(profiles.begin(), profiles.end(), [&](const LanguageProfile& p) {
        return p.languageCode == options["--language"];
    });
    const auto list = FrequencyList::Load(options["--in"]);
    if (profile == profiles.end() || !list || options["--hunspell"].empty() || options["--out"].empty()) {
        return Usage();
    }
    WordSources sources;
    sources.hunspellDir = options["--hunspell"];
    std::string error;
    const auto read = LanguageWordsBuilder::EntriesRead(*profile, sources, *list, error);
    if (!read) {
        std::cerr << "dictionary_builder: " << error << "\n";
        return 1;
    }
    std::ofstream out(options["--out"], std::ios::binary);
    for (size_t index : *read) {
        out << list->RankAt(index) << '\t' << list->Entries()[index] << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "dictionary_builder: cannot write " << options["--out"] << "\n";
        return 1;
    }
    std::cout << options["--language"] << ": " << read->size() << " of " << list->Entries().size() << " entries\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    auto options = ReadOptions(argc, argv);
    if (mode == "extract") {
        return WriteExtract(options);
    }
    WordSources sources{options["--words"], options["--thesaurus"], options["--hunspell"], options["--unmunch"],
                        options["--data"]};
    if (sources.wordsDir.empty() || sources.thesaurusDir.empty() || sources.hunspellDir.empty() ||
        sources.unmunch.empty() || sources.dataDir.empty()) {
        return Usage();
    }
    const bool database = mode == "database" && !options["--out"].empty();
    const bool sceneData = mode == "scene-data" && !options["--out-dir"].empty();
    if (!database && !sceneData) {
        return Usage();
    }
    const auto profiles = LanguageProfile::Shipped();
    std::vector<LanguageWords> languages;
    if (!BuildAll(profiles, sources, languages)) {
        return 1;
    }
    const LevelLists lists = BuildLevelLists(profiles, languages);
    if (!WriteReport(Report(languages, lists), options["--report"]) || !CheckLevels(lists)) {
        return 1;
    }
    return database ? WriteDatabase(languages, lists, options) : WriteSceneData(profiles, lists, options["--out-dir"]);
}
