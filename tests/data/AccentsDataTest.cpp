#include "data/AccentsData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Resources.h"
#include "support/EngineTest.h"

namespace {

const char* const TABLE = R"({"sameCharactersData":[
  {"languageCode":"it","sameCharactersData":[
    {"characters":["A","À"],"equivalentCharacter":"A"},
    {"characters":["E","È","É"],"equivalentCharacter":"E"}]},
  {"languageCode":"it","sameCharactersData":[{"characters":["O","Ò"],"equivalentCharacter":"O"}]},
  {"languageCode":"de","sameCharactersData":[{"characters":["U","Ü"],"equivalentCharacter":"U"}]}]})";

class AccentsDataTest : public testing_support::EngineTest {};

TEST_F(AccentsDataTest, ContainsAccentCharacterUpperCasesAndUsesTheFirstGroupOnly) {
    const AccentsData data = AccentsData::FromJson(TABLE);
    struct Case {
        const char* language;
        const char* letter;
        bool found;
    };
    const Case cases[] = {
        {"it", "À", true}, {"it", "à", true}, {"it", "a", true}, {"it", "é", true},
        {"it", "b", false},
        {"it", "ò", false},  // only in a second "it" group, which does not count
        {"de", "ü", true},   {"IT", "à", false},  // codes compare exactly
        {"en", "a", false},  // no group
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data.ContainsAccentCharacter(c.language, c.letter), c.found) << c.language << " " << c.letter;
    }
    ASSERT_NE(data.FindGroup("it"), nullptr);
    EXPECT_EQ(data.FindGroup("it")->sameCharactersData[1].equivalentCharacter, "E");
}

TEST_F(AccentsDataTest, AMalformedTableIsEmptyAndSaysWhy) {
    std::string error;
    const AccentsData data = AccentsData::FromJson(R"({"sameCharactersData":[{"languageCode":"it",)", &error);
    EXPECT_TRUE(data.sameCharactersData.empty());
    EXPECT_FALSE(error.empty());
}

TEST_F(AccentsDataTest, TheShippedTableLoads) {
    const std::string path = std::string(QUILLET_TEST_SOURCE_DIR) + "/assets/" + AccentsData::ASSET_NAME;
    std::ifstream in(path);
    if (!in) {
        GTEST_SKIP() << "no accent table in the assets yet";
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const AccentsData data = AccentsData::FromJson(text.str(), &error);
    EXPECT_EQ(error, "");
    for (const auto& group : data.sameCharactersData) {
        for (const auto& entry : group.sameCharactersData) {
            for (const auto& letter : entry.characters) {
                EXPECT_EQ(AccentsData::ToUpper(letter), letter) << group.languageCode << ": stored in upper case";
            }
        }
    }
}

}  // namespace
