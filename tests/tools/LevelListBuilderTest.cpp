#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dictionary_builder/LevelListBuilder.h"
#include "dictionary_builder/Unicode.h"

namespace {

using namespace words;

std::u32string U32(const std::string& text) {
    return Unicode::Decode(text).value();
}

TEST(LevelListBuilderTest, SimilarWordsGiveEachOtherAway) {
    const struct {
        const char* a;
        const char* b;
        bool similar;
    } cases[] = {
        {"crane", "crisp", true},  // first two letters
        {"brave", "crave", true},  // last three letters
        {"tiger", "timer", true},  // first two, and three places
        {"stare", "tears", true},  // four letters shared
        {"plant", "slant", true},
        {"crane", "moist", false},
        {"ghost", "crane", false},
        {"leñas", "canes", false}, // ñ is not n
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelListBuilder::AreSimilar(U32(c.a), U32(c.b)), c.similar) << c.a << " " << c.b;
    }
    EXPECT_TRUE(LevelListBuilder::HasRepeatedLetter(U32("geese")));
    EXPECT_TRUE(LevelListBuilder::HasRepeatedLetter(U32("añaña")));
    EXPECT_FALSE(LevelListBuilder::HasRepeatedLetter(U32("crane")));
}

// Pool words from all combinations of a few letters, so that many of them resemble each other.
std::vector<RankedWord> SyntheticPool() {
    const std::string starts[] = {"br", "cl", "dr", "fl", "gr", "pl", "sk", "st", "tr", "wh"};
    const std::string middles[] = {"a", "e", "i", "o", "u"};
    const std::string ends[] = {"ck", "mp", "nt", "sh", "ss", "ll"};
    std::vector<RankedWord> pool;
    int score = 1000;
    for (const auto& end : ends) {
        for (const auto& start : starts) {
            for (const auto& middle : middles) {
                const std::string word = start + middle + end;
                pool.push_back({word, word, score--});
            }
        }
    }
    return pool; // 300 words, ranked in this order; "ss" and "ll" words repeat a letter
}

TEST(LevelListBuilderTest, ListFollowsTheLevelRules) {
    const auto pool = SyntheticPool();
    LevelListOptions options;
    options.levelCount = 120;
    options.doubleLetterLevel = 30;
    options.seed = 7;
    const auto levels = LevelListBuilder::Build(pool, options);
    ASSERT_GE(levels.size(), 100u);
    ASSERT_LE(levels.size(), options.levelCount);
    EXPECT_EQ(std::set<std::string>(levels.begin(), levels.end()).size(), levels.size()) << "a word repeats";
    for (size_t i = 0; i < levels.size(); ++i) {
        const bool repeated = LevelListBuilder::HasRepeatedLetter(U32(levels[i]));
        if (i + 1 < 30) {
            EXPECT_FALSE(repeated) << "level " << i + 1 << " " << levels[i];
        }
        if (i + 1 == 30) {
            EXPECT_TRUE(repeated) << levels[i];
        }
        if (i > 0) {
            EXPECT_FALSE(LevelListBuilder::AreSimilar(U32(levels[i - 1]), U32(levels[i])))
                << levels[i - 1] << " before " << levels[i];
        }
    }
}

TEST(LevelListBuilderTest, TakesTheMostWidelyUsedWordsAndStartsWithTheCommonest) {
    const auto pool = SyntheticPool();
    LevelListOptions options;
    options.levelCount = 100;
    options.seed = 3;
    const auto levels = LevelListBuilder::Build(pool, options);
    std::vector<std::string> distinct;
    for (const RankedWord& ranked : pool) {
        if (!LevelListBuilder::HasRepeatedLetter(U32(ranked.word))) {
            distinct.push_back(ranked.word);
        }
    }
    const std::set<std::string> top(distinct.begin(), distinct.begin() + 100);
    const std::set<std::string> firstCommon(distinct.begin(), distinct.begin() + 10);
    for (const std::string& word : levels) {
        EXPECT_TRUE(top.count(word) > 0) << word << " is not among the most widely used";
        EXPECT_FALSE(LevelListBuilder::HasRepeatedLetter(U32(word))) << "no double-letter level was asked for";
    }
    EXPECT_TRUE(firstCommon.count(levels.front()) > 0) << levels.front();
}

TEST(LevelListBuilderTest, SameSeedSameListOtherSeedOtherList) {
    const auto pool = SyntheticPool();
    LevelListOptions options;
    options.levelCount = 150;
    options.doubleLetterLevel = 2;
    options.seed = 11;
    const auto first = LevelListBuilder::Build(pool, options);
    EXPECT_EQ(LevelListBuilder::Build(pool, options), first);
    options.seed = 12;
    EXPECT_NE(LevelListBuilder::Build(pool, options), first);
}

TEST(LevelListBuilderTest, SmallPoolGivesWhatItHas) {
    const std::vector<RankedWord> pool = {{"crane", "crane", 3}, {"moist", "moist", 2}, {"geese", "geese", 1}};
    LevelListOptions options;
    options.levelCount = 1000;
    options.doubleLetterLevel = 2;
    const auto levels = LevelListBuilder::Build(pool, options);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1], "geese");
    EXPECT_TRUE(LevelListBuilder::Build({}, options).empty());
}

} // namespace
