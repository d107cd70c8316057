#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dictionary_builder/DictionaryWriter.h"
#include "dictionary_builder/FrequencyList.h"
#include "dictionary_builder/LanguageWords.h"
#include "support/TempDir.h"

namespace {

using namespace words;

namespace fs = std::filesystem;

const std::string FIXTURES = std::string(QUILLET_TEST_SOURCE_DIR) + "/tests/fixtures/words";

// A language whose Hunspell dictionary (xx.aff, xx.dic) makes plurals with -s and past forms
// with -d, whose frequency list (frequency/xx.txt) puts homes and baked first, and whose
// exclusion list (exclusions/xx.tsv) holds grump.
LanguageProfile FixtureProfile() {
    LanguageProfile profile;
    profile.languageCode = "xx";
    profile.keyboardLetters = U"abcdefghijklmnñopqrstuvwxyz";
    profile.foldGroups = {{U'e', U"éèê"}};
    profile.splitLigatures = true;
    profile.guessLists = {"all"};
    profile.hunspell = {"xx"};
    profile.nameDictionaries = {};
    profile.thesaurus = "th_fixture.dat";
    return profile;
}

WordSources FixtureSources() {
    return {FIXTURES, FIXTURES, FIXTURES, QUILLET_TEST_UNMUNCH, FIXTURES};
}

LanguageWords BuildFixture() {
    std::string error;
    auto words = LanguageWordsBuilder::Build(FixtureProfile(), FixtureSources(), error);
    EXPECT_TRUE(words.has_value()) << error;
    return words.value_or(LanguageWords{});
}

class DictionaryWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (dir / "dictionary.db").string();
    }
    void TearDown() override {
        if (db != nullptr) {
            sqlite3_close(db);
        }
    }

    void WriteAndOpen(const std::vector<LanguageWords>& languages) {
        std::string error;
        ASSERT_TRUE(DictionaryWriter::Write(path, languages, error)) << error;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }

    // The rows of a query as text, columns joined by '|'.
    std::vector<std::string> Rows(const std::string& sql, const std::vector<std::string>& parameters = {}) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        for (size_t i = 0; i < parameters.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        std::vector<std::string> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row += (c > 0 ? "|" : "") + std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    bool IsValid(const std::string& word) {
        // The game's own two lookups, letters split by code point.
        std::vector<std::string> letters;
        for (size_t i = 0; i < word.size();) {
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(word[i]);
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            letters.push_back(word.substr(i, length));
            i += length;
        }
        if (letters.size() == 5) {
            std::vector<std::string> parameters{"xx"};
            parameters.insert(parameters.end(), letters.begin(), letters.end());
            if (!Rows(SEPARATE_QUERY, parameters).empty()) {
                return true;
            }
        }
        return !Rows(WORDS_QUERY, {"xx", word}).empty();
    }

    static constexpr const char* SEPARATE_QUERY =
        "SELECT * FROM SeparateLettersWords WHERE languageCode = ? AND letter1 = ? AND letter2 = ? AND letter3 = ? "
        "AND letter4 = ? AND letter5 = ? LIMIT 1;";
    static constexpr const char* WORDS_QUERY = "SELECT * FROM WordsData WHERE languageCode = ? AND word = ?";

    testing_support::TempDir folder;
    const fs::path dir = folder.Path();
    std::string path;
    sqlite3* db = nullptr;
};

TEST_F(DictionaryWriterTest, TablesHoldTheGameColumns) {
    WriteAndOpen({BuildFixture()});
    EXPECT_EQ(Rows("SELECT name FROM pragma_table_info('WordsData') ORDER BY name"),
              (std::vector<std::string>{"hasAccent", "languageCode", "word"}));
    EXPECT_EQ(Rows("SELECT name FROM pragma_table_info('SeparateLettersWords') ORDER BY name"),
              (std::vector<std::string>{"hasAccent", "languageCode", "letter1", "letter2", "letter3", "letter4",
                                        "letter5"}));
    EXPECT_EQ(Rows("PRAGMA user_version"), std::vector<std::string>{"1"});
}

TEST_F(DictionaryWriterTest, BothLookupsSearchAKeyInsteadOfScanning) {
    WriteAndOpen({BuildFixture()});
    for (const char* query : {SEPARATE_QUERY, WORDS_QUERY}) {
        const auto plan = Rows(std::string("EXPLAIN QUERY PLAN ") + query, {"xx", "a", "b", "c", "d", "e"});
        ASSERT_EQ(plan.size(), 1u) << query;
        EXPECT_NE(plan[0].find("SEARCH"), std::string::npos) << plan[0];
        EXPECT_NE(plan[0].find("PRIMARY KEY"), std::string::npos) << plan[0];
    }
}

TEST_F(DictionaryWriterTest, StoresLettersByCodePointWithTheirAccentFlag) {
    WriteAndOpen({BuildFixture()});
    EXPECT_EQ(Rows("SELECT letter1, letter2, letter3, letter4, letter5, hasAccent FROM SeparateLettersWords "
                   "WHERE letter3 = 'ñ'"),
              std::vector<std::string>{"n|i|ñ|o|s|1"});
    EXPECT_EQ(Rows("SELECT word, hasAccent FROM WordsData WHERE word IN ('crane', 'élève') ORDER BY word"),
              (std::vector<std::string>{"crane|0", "élève|1"}));
}

TEST_F(DictionaryWriterTest, GuessesIncludeEveryAcceptedWordAndItsTypedForm) {
    WriteAndOpen({BuildFixture()});
    const struct {
        const char* word;
        bool valid;
    } cases[] = {
        {"crane", true},  {"crisp", true},  // a guess that the thesaurus lacks
        {"cafés", true},  {"cafes", true},  // one accent, typed plain
        {"élève", true},  {"eleve", true},  // two accents: only the typed row makes it enterable
        {"niños", true},  {"ninos", false}, // ñ has its own key and is not folded
        {"paris", false}, {"don't", false}, {"trees", true}, {"zebra", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValid(c.word), c.valid) << c.word;
    }
}

TEST(LanguageWordsTest, FiltersDecideGuessesAndLevelWords) {
    const LanguageWords words = BuildFixture();
    std::set<std::string> pool;
    for (const RankedWord& ranked : words.pool) {
        pool.insert(ranked.word);
    }
    const struct {
        const char* word;
        bool guess;
        bool levelWord;
        const char* why;
    } cases[] = {
        {"house", true, true, "a base form the frequency list ranks"},
        {"homes", true, false, "a plural the affix rules make"},
        {"baked", true, false, "a verb form the affix rules make"},
        {"xviii", false, false, "a Roman numeral"},
        {"pssst", false, false, "no vowel: an abbreviation or a noise"},
        {"paris", false, false, "a name: the dictionary capitalises it"},
        {"grump", true, false, "on the exclusion list"},
        {"gonna", true, false, "an extra guess picked by hand (guesses/xx.tsv)"},
        {"coeur", true, true, "cœur, typed with oe"},
        {"cœur", false, false, "œ has no key"},
        {"zebra", false, false, "in no source"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(words.guesses.contains(c.word), c.guess) << c.word << ": " << c.why;
        EXPECT_EQ(pool.contains(c.word), c.levelWord) << c.word << ": " << c.why;
    }
    EXPECT_TRUE(words.excluded.contains("grump"));
}

TEST(LanguageWordsTest, PoolRanksBaseFormsByFrequencyThenByThesaurus) {
    const LanguageWords words = BuildFixture();
    std::vector<std::string> pool;
    for (const RankedWord& ranked : words.pool) {
        pool.push_back(ranked.word);
    }
    // Ranked by the list (homes and baked are not base forms, grump is excluded), then the
    // thesaurus's words the list lacks, most widely used first.
    EXPECT_EQ(pool, (std::vector<std::string>{"crane", "house", "coeur", "slate", "crisp", "niños", "trees", "élève"}));
    EXPECT_EQ(words.pool[0].listRank, 3u);
    EXPECT_EQ(words.report.fromFrequency, 4u);
    // The list's five-letter words without names and Roman numerals: all valid guesses.
    EXPECT_EQ(words.report.commonFiveLetter, 7u);
    EXPECT_EQ(words.report.commonAccepted, 7u);
}

TEST(LanguageWordsTest, ReasonedWordListNeedsAReasonForEveryWord) {
    std::string error;
    const auto list = ReasonedWordList::Parse("# comment\n\nmerde\tscatological\nNègre\tethnic slur\n", error);
    ASSERT_TRUE(list.has_value()) << error;
    EXPECT_EQ(list->Size(), 2u);
    EXPECT_TRUE(list->Contains("nègre"));
    EXPECT_FALSE(ReasonedWordList::Parse("merde\tscatological\nputain\n", error).has_value());
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(LanguageWordsTest, FrequencyListTakesRanksGivenWithTheWords) {
    const auto list = FrequencyList::Parse("the\n42\tThing\nmore\n\n50\tthing\n");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->Entries(), (std::vector<std::string>{"the", "Thing", "more", "thing"}));
    EXPECT_EQ(list->RankAt(0), 1u);
    EXPECT_EQ(list->RankAt(2), 43u);
    EXPECT_EQ(list->RankOf("thing"), 42u);  // the better of Thing and thing
    EXPECT_EQ(list->RankOf("more"), 43u);
    for (const char* broken : {"5\tfive\n3\tthree\n", "x7\tword\n", "the\n1\tagain\n"}) {
        EXPECT_FALSE(FrequencyList::Parse(broken).has_value()) << broken;
    }
}

// The fixture language with another frequency list, written (as given: words, or ranks and
// words) into a data folder of its own.
LanguageWords BuildWithList(const testing_support::TempDir& data, const std::string& list,
                            const std::string& notWords = "") {
    fs::create_directories(data.Path() / "frequency");
    fs::copy(FIXTURES + "/exclusions", data.Path() / "exclusions");
    fs::copy(FIXTURES + "/guesses", data.Path() / "guesses");
    std::ofstream(data.Path() / "frequency" / "xx.txt") << list;
    if (!notWords.empty()) {
        std::ofstream(data.Path() / "frequency" / "xx.not-words.tsv") << notWords;
    }
    WordSources sources = FixtureSources();
    sources.dataDir = data.Str();
    std::string error;
    auto words = LanguageWordsBuilder::Build(FixtureProfile(), sources, error);
    EXPECT_TRUE(words.has_value()) << error;
    return words.value_or(LanguageWords{});
}

std::vector<std::string> PoolWithRanks(const LanguageWords& words) {
    std::vector<std::string> pool;
    for (const RankedWord& word : words.pool) {
        pool.push_back(word.word + " " + std::to_string(word.rank) + " " + std::to_string(word.listRank));
    }
    return pool;
}

// An extract keeps the entries the builder reads, with their ranks, and builds the same pool as
// the whole list: five-letter words, and forms whose only stem is one (cranes for crane).
TEST(LanguageWordsTest, ExtractOfAListBuildsTheSamePool) {
    const std::string text = "the\ncranes\nhomes\nbaked\nhouse\nhome\ngrump\nslates\nslate\nCrisp\ncoeur\n";
    const auto list = FrequencyList::Parse(text);
    ASSERT_TRUE(list.has_value());
    std::string error;
    const auto read = LanguageWordsBuilder::EntriesRead(FixtureProfile(), FixtureSources(), *list, error);
    ASSERT_TRUE(read.has_value()) << error;
    std::vector<std::string> kept;
    std::string extract;
    for (size_t index : *read) {
        kept.push_back(list->Entries()[index]);
        extract += std::to_string(list->RankAt(index)) + "\t" + list->Entries()[index] + "\n";
    }
    // slate takes no plural: slates, like the, is no form the builder reads.
    EXPECT_EQ(kept, (std::vector<std::string>{"cranes", "homes", "baked", "house", "grump", "slate", "Crisp", "coeur"}));

    testing_support::TempDir whole;
    testing_support::TempDir extracted;
    const auto fromWhole = PoolWithRanks(BuildWithList(whole, text));
    EXPECT_FALSE(fromWhole.empty());
    EXPECT_EQ(PoolWithRanks(BuildWithList(extracted, extract)), fromWhole);
}

// A list may spell a word with the capital it mostly has in its corpus (Maybe, Thank): such an
// entry ranks the lower-case word when that is one of the language's common words (the first
// word list) and no dictionary lists the entry as a name.
TEST(LanguageWordsTest, CapitalisedEntryRanksItsCommonWord) {
    testing_support::TempDir data;
    const auto pool = PoolWithRanks(BuildWithList(data, "Crisp\nHouse\nParis\nslate\n"));
    // crisp is a common word; house is not in the first word list, so House may be a name and
    // house keeps the thesaurus's order; Paris is a name of the dictionary.
    EXPECT_EQ(pool, (std::vector<std::string>{"crisp 1 1", "slate 4 4", "crane 0 0", "coeur 0 0", "house 0 0",
                                              "niños 0 0", "trees 0 0", "élève 0 0"}));
}

// An entry marked as no word (a fragment such as haven of haven't) gives its word no place.
TEST(LanguageWordsTest, EntryMarkedAsNoWordRanksNothing) {
    testing_support::TempDir data;
    const auto pool = PoolWithRanks(BuildWithList(data, "slate\ncrisp\n", "slate\tslates cut short\n"));
    EXPECT_EQ(pool, (std::vector<std::string>{"crisp 2 2", "crane 0 0", "coeur 0 0", "house 0 0", "niños 0 0",
                                              "slate 0 0", "trees 0 0", "élève 0 0"}));
}

TEST_F(DictionaryWriterTest, KeepsLanguagesApart) {
    LanguageWords other = BuildFixture();
    other.languageCode = "zz";
    other.guesses = {{"other", false}};
    other.pool = {{"other", "other", 1}};
    WriteAndOpen({BuildFixture(), other});
    EXPECT_FALSE(IsValid("other"));
    EXPECT_TRUE(Rows(WORDS_QUERY, {"zz", "crane"}).empty());
    EXPECT_EQ(Rows(WORDS_QUERY, {"zz", "other"}).size(), 1u);
}

TEST_F(DictionaryWriterTest, ReplacesTheOldFileWholeAndLeavesNoTemporary) {
    { std::ofstream(path) << "stale"; }
    WriteAndOpen({BuildFixture()});
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_FALSE(Rows("SELECT word FROM WordsData WHERE word = 'crane'").empty());
}

TEST_F(DictionaryWriterTest, FailureKeepsTheOldFile) {
    { std::ofstream(path) << "old"; }
    LanguageWords broken = BuildFixture();
    broken.guesses.emplace("toolong", false);
    std::string error;
    EXPECT_FALSE(DictionaryWriter::Write(path, {broken}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::ifstream old(path);
    std::string content;
    old >> content;
    EXPECT_EQ(content, "old");

    EXPECT_FALSE(DictionaryWriter::Write((dir / "missing" / "dictionary.db").string(), {BuildFixture()}, error));
}

TEST_F(DictionaryWriterTest, MissingSourceIsReported) {
    for (const char* missing : {"thesaurus", "hunspell"}) {
        LanguageProfile profile = FixtureProfile();
        (std::string(missing) == "thesaurus" ? profile.thesaurus : profile.hunspell[0]) = "absent";
        std::string error;
        EXPECT_FALSE(LanguageWordsBuilder::Build(profile, FixtureSources(), error).has_value()) << missing;
        EXPECT_NE(error.find("absent"), std::string::npos) << error;
    }
}

} // namespace
