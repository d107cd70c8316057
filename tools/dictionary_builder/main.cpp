// Build-time tool: turns Debian's word lists and thesauri into the game's dictionary database,
// and (on demand) into the keyboard letters, accent table and built-in level lists.
//
//   dictionary_builder database   --words DIR --thesaurus DIR --out FILE
//   dictionary_builder scene-data --words DIR --thesaurus DIR --out-dir DIR
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "dictionary_builder/DictionaryWriter.h"
#include "dictionary_builder/LanguageWords.h"
#include "dictionary_builder/LevelListBuilder.h"
#include "dictionary_builder/SceneDataWriter.h"

using namespace words;

namespace {

// The level lists are a shipped resource: the same inputs must give the same lists.
constexpr uint64_t LEVEL_LIST_SEED = 0x51756967'6c657421ULL;
constexpr size_t LEVEL_COUNT = 1500;

uint64_t SeedFor(const std::string& languageCode) {
    uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : languageCode) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return LEVEL_LIST_SEED ^ hash;
}

int Usage() {
    std::cerr << "usage: dictionary_builder database --words DIR --thesaurus DIR --out FILE\n"
                 "       dictionary_builder scene-data --words DIR --thesaurus DIR --out-dir DIR\n";
    return 2;
}

std::map<std::string, std::string> ReadOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 2; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    return options;
}

bool BuildAll(const std::vector<LanguageProfile>& profiles, const std::string& wordsDir, const std::string& thesaurusDir,
              std::vector<LanguageWords>& languages) {
    for (const LanguageProfile& profile : profiles) {
        std::string error;
        auto words = LanguageWordsBuilder::Build(profile, wordsDir, thesaurusDir, error);
        if (!words) {
            std::cerr << "dictionary_builder: " << error << "\n";
            return false;
        }
        std::cout << profile.languageCode << ": " << words->guesses.size() << " valid guesses, " << words->pool.size()
                  << " pool words\n";
        languages.push_back(std::move(*words));
    }
    return true;
}

int WriteDatabase(const std::vector<LanguageWords>& languages, const std::string& out) {
    std::string error;
    if (!DictionaryWriter::Write(out, languages, error)) {
        std::cerr << "dictionary_builder: " << error << "\n";
        return 1;
    }
    return 0;
}

int WriteSceneData(const std::vector<LanguageProfile>& profiles, const std::vector<LanguageWords>& languages,
                   const std::string& outDir) {
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
    for (size_t i = 0; i < profiles.size(); ++i) {
        LevelListOptions options;
        options.levelCount = LEVEL_COUNT;
        options.doubleLetterLevel = profiles[i].doubleLetterLevel;
        options.seed = SeedFor(profiles[i].languageCode);
        lists.emplace_back(profiles[i].languageCode, LevelListBuilder::Build(languages[i].pool, options));
        std::cout << profiles[i].languageCode << ": " << lists.back().second.size() << " levels\n";
    }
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    auto options = ReadOptions(argc, argv);
    const std::string wordsDir = options["--words"];
    const std::string thesaurusDir = options["--thesaurus"];
    if (wordsDir.empty() || thesaurusDir.empty()) {
        return Usage();
    }
    const auto profiles = LanguageProfile::Shipped();
    std::vector<LanguageWords> languages;
    if (mode == "database" && !options["--out"].empty()) {
        return BuildAll(profiles, wordsDir, thesaurusDir, languages) ? WriteDatabase(languages, options["--out"]) : 1;
    }
    if (mode == "scene-data" && !options["--out-dir"].empty()) {
        return BuildAll(profiles, wordsDir, thesaurusDir, languages) ? WriteSceneData(profiles, languages, options["--out-dir"]) : 1;
    }
    return Usage();
}
