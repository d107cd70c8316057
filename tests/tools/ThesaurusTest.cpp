#include <gtest/gtest.h>

#include "dictionary_builder/Thesaurus.h"

namespace {

using namespace words;

TEST(ThesaurusTest, ScoresHeadwordSensesAndSynonymListings) {
    const auto thesaurus = Thesaurus::Parse("UTF-8\n"
                                            "Crane|2\n"
                                            "(noun)|bird|heron\n"
                                            "(verb)|stretch|crane (figurative)\n"
                                            "heron|1\n"
                                            "(noun)|crane|wader\n"
                                            "a phrase|1\n"
                                            "-|bird\n",
                                            {});
    ASSERT_NE(thesaurus.Find("crane"), nullptr);
    EXPECT_EQ(thesaurus.Find("crane")->score, 4); // two senses, listed in two sense lines
    EXPECT_EQ(thesaurus.Find("bird")->score, 2);
    EXPECT_EQ(thesaurus.Find("a phrase"), nullptr);
    EXPECT_EQ(thesaurus.Find("figurative"), nullptr); // notes are not words
}

TEST(ThesaurusTest, MarksVulgarWordsAndPlacesFiledOnlyUnderPlaceTerms) {
    const auto thesaurus = Thesaurus::Parse("UTF-8\n"
                                            "kenia|1\n"
                                            "-|Kenia|Land (Oberbegriff)\n"
                                            "staat|2\n"
                                            "-|Staat|Land (Oberbegriff)\n"
                                            "-|Staat|Nation\n"
                                            "stadt|1\n"
                                            "-|Stadt|Paris|Hauptstadt (Oberbegriff)\n"
                                            "mist|1\n"
                                            "-|Dreck|Schiet (vulg.)\n",
                                            {"Land", "Hauptstadt", "Stadt"});
    EXPECT_TRUE(thesaurus.IsProperName("kenia"));
    EXPECT_TRUE(thesaurus.IsProperName("paris"));
    EXPECT_FALSE(thesaurus.IsProperName("staat")); // also filed under an ordinary sense
    EXPECT_FALSE(thesaurus.IsProperName("stadt")); // a place term itself is no name
    EXPECT_FALSE(thesaurus.IsProperName("unknown"));
    EXPECT_TRUE(thesaurus.Find("schiet")->vulgar);
    EXPECT_FALSE(thesaurus.Find("dreck")->vulgar);
}

TEST(ThesaurusTest, ReadsLatin1Files) {
    const auto thesaurus = Thesaurus::Load(std::string(QUILLET_TEST_SOURCE_DIR) + "/tests/fixtures/words/th_latin1.dat", {});
    ASSERT_TRUE(thesaurus.has_value());
    ASSERT_NE(thesaurus->Find("niño"), nullptr);
    EXPECT_EQ(thesaurus->Find("niño")->score, 2);
    EXPECT_NE(thesaurus->Find("crío"), nullptr);
    EXPECT_FALSE(Thesaurus::Load("/nonexistent/th.dat", {}).has_value());
}

} // namespace
