#include "data/LevelProgress.h"

#include <gtest/gtest.h>

namespace {

GuessData Row(const std::string& word, LetterState state = LetterState::kDefault) {
    GuessData row;
    row.charactersData.emplace();
    for (char c : word) {
        row.charactersData->push_back({std::string(1, c), state});
    }
    return row;
}

TEST(LevelProgressTest, WritesCompactJsonWithKeysInFieldOrder) {
    LevelProgress progress;
    progress.levelNumber = 4;
    progress.guesses.push_back(Row("cr"));
    progress.guesses.back().charactersData->push_back({"", LetterState::kDefault});
    progress.guesses.push_back(Row("a", LetterState::kPresentCorrectPosition));
    progress.guesses.push_back(GuessData{});  // a row without slots is written as an empty one
    EXPECT_EQ(progress.ToJson(),
              R"({"levelNumber":4,"guesses":[{"charactersData":[{"character":"c","state":0},)"
              R"({"character":"r","state":0},{"character":"","state":0}]},)"
              R"({"charactersData":[{"character":"a","state":3}]},{"charactersData":[]}]})");
}

TEST(LevelProgressTest, RoundTripKeepsLettersAndStates) {
    LevelProgress progress;
    progress.levelNumber = 12;
    progress.guesses = {Row("crane"), Row("s", LetterState::kPresentCorrectPosition), Row("")};
    progress.guesses[2].charactersData->assign(5, GuessCharacterData{});
    progress.guesses.push_back({std::vector<GuessCharacterData>{{"é", LetterState::kDefault}}});

    const auto back = LevelProgress::FromJson(progress.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, progress);
    EXPECT_EQ(back->guesses[3].Word(), "é");
}

TEST(LevelProgressTest, MissingFieldsReadAsDefaults) {
    const auto progress = LevelProgress::FromJson(R"({"levelNumber":2,"guesses":[{},{"charactersData":[{"character":"a"},{}]}]})");
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->levelNumber, 2);
    ASSERT_EQ(progress->guesses.size(), 2u);
    EXPECT_FALSE(progress->guesses[0].charactersData.has_value());
    EXPECT_EQ(progress->guesses[1].Word(), "a");
    EXPECT_EQ(progress->guesses[1].ValidCharactersCount(), 1);
}

TEST(LevelProgressTest, MalformedTextIsNoRecord) {
    for (const char* text : {"", "{", "[]", "42", R"({"levelNumber":"seven"})", R"({"levelNumber":1,"guesses":{}})",
                             R"({"levelNumber":1,"guesses":[{"charactersData":[{"character":5}]}]})",
                             R"({"levelNumber":1,"guesses":[{"charactersData":[{"character":"a","state":9}]}]})",
                             R"({"levelNumber":99999999999})", R"({"levelNumber":1e300})",
                             R"({"levelNumber":1,"guesses":[{"charactersData":[{"character":"a","state":1e300}]}]})"}) {
        EXPECT_FALSE(LevelProgress::FromJson(text).has_value()) << text;
    }
}

TEST(GuessDataTest, WordAndValidCharacterCount) {
    EXPECT_EQ(GuessData{}.Word(), std::nullopt);
    EXPECT_EQ(GuessData{}.ValidCharactersCount(), 0);
    GuessData empty{std::vector<GuessCharacterData>{}};
    EXPECT_EQ(empty.Word(), "");
    GuessData partial{std::vector<GuessCharacterData>{{"s", LetterState::kDefault}, {}, {"ü", LetterState::kDefault}}};
    EXPECT_EQ(partial.Word(), "sü");
    EXPECT_EQ(partial.ValidCharactersCount(), 2);
    EXPECT_EQ(Row("crane").ValidCharactersCount(), 5);
}

TEST(LevelProgressOldTest, BecomesOneRowOfCodePointsPerWord) {
    const auto old = LevelProgressOld::FromJson(R"({"levelNumber":3,"wordsTried":["crane","größe"]})");
    ASSERT_TRUE(old.has_value());
    const LevelProgress progress = old->ToLevelProgress();
    EXPECT_EQ(progress.levelNumber, 3);
    ASSERT_EQ(progress.guesses.size(), 2u);
    ASSERT_EQ(progress.guesses[1].charactersData->size(), 5u);
    EXPECT_EQ((*progress.guesses[1].charactersData)[2].character, "ö");
    EXPECT_EQ(progress.guesses[1].Word(), "größe");
    EXPECT_EQ((*progress.guesses[0].charactersData)[0].state, LetterState::kDefault);
}

}  // namespace
