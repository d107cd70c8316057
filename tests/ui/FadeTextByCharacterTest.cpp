#include "ui/FadeTextByCharacter.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

int Count(const std::string& s, const std::string& part) {
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

class FadeTextByCharacterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = GameObject::Create("word");
        text = object->AddComponent<Text>();
        fade = object->AddComponent<FadeTextByCharacter>();
    }
    int Hidden() const { return Count(text->GetText(), FadeTextByCharacter::HIDDEN_OPEN); }

    GameObject* object = nullptr;
    Text* text = nullptr;
    FadeTextByCharacter* fade = nullptr;
};

TEST_F(FadeTextByCharacterTest, SetTextHidesEveryLetterInItsOwnTag) {
    fade->SetText("çà va");
    EXPECT_EQ(fade->originalText, "çà va");
    EXPECT_EQ(text->GetText(),
              "<color=#00800000>ç</color><color=#00800000>à</color><color=#00800000> </color>"
              "<color=#00800000>v</color><color=#00800000>a</color>");
}

TEST_F(FadeTextByCharacterTest, TenLettersShowOneEveryFiftiethOfASecondAndAllByHalfASecond) {
    Time::SetFixedDeltaTime(0.01f);
    fade->SetText("MAGNIFIQUE");
    fade->RevealText();
    for (int letter = 1; letter <= 9; ++letter) {
        SCOPED_TRACE(letter);
        Step(4, 0.01f);
        EXPECT_EQ(Hidden(), 11 - letter);  // not yet
        Step(1, 0.01f);
        EXPECT_EQ(Hidden(), 10 - letter);
    }
    EXPECT_EQ(text->GetText().substr(0, 9), "MAGNIFIQU");  // from left to right
    Step(5, 0.01f);
    EXPECT_EQ(text->GetText(), "MAGNIFIQUE");
}

TEST_F(FadeTextByCharacterTest, LettersLeftWhenTheClockEndsShowTogether) {
    Time::SetFixedDeltaTime(0.02f);  // 25 steps for 40 letters: at most one letter a step
    fade->SetText(std::string(40, 'a'));
    fade->RevealText();
    Step(24, 0.02f);
    EXPECT_GT(Hidden(), 0);
    Step(1, 0.02f);
    EXPECT_EQ(text->GetText(), std::string(40, 'a'));
}

TEST_F(FadeTextByCharacterTest, FadeOutDropsTheOutlineAndFadesOverFourTenths) {
    text->SetOutlineEnabled(true);
    fade->FadeOut();
    EXPECT_FALSE(text->OutlineEnabled());
    Step(2, 0.1f);
    EXPECT_NEAR(text->Alpha(), 0.5f, 1e-5f);
    Step(2, 0.1f);
    EXPECT_EQ(text->Alpha(), 0.0f);
}

TEST_F(FadeTextByCharacterTest, FirstAndLastLetterPositionsComeFromThePreferredSize) {
    text->SetFontSize(50);
    fade->SetText("abcd");  // without a text engine: 0.6 em a letter, 1.2 em a line
    object->Transform().SetAnchoredPosition({10, 20});
    EXPECT_NEAR(fade->Width(), 120.0f, 1e-3f);
    EXPECT_NEAR(fade->StartingAnchoredPosition().x, -50.0f, 1e-3f);
    EXPECT_NEAR(fade->StartingAnchoredPosition().y, 5.0f, 1e-3f);
    EXPECT_NEAR(fade->EndingAnchoredPosition().x, 70.0f, 1e-3f);
    EXPECT_NEAR(fade->EndingAnchoredPosition().y, 5.0f, 1e-3f);
}

}  // namespace
