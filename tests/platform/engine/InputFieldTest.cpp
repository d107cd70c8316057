#include "platform/engine/InputField.h"

#include <gtest/gtest.h>

#include "platform/engine/Idle.h"
#include "platform/engine/InputTestSupport.h"
#include "platform/engine/Text.h"

using namespace engine;
using input_test::Box;

namespace {

class InputFieldTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* g = Box("Field", nullptr, {540, 960}, {600, 100});
        field = g->AddComponent<InputField>();
        shown = GameObject::Create("Text", g)->AddComponent<Text>();
        placeholder = GameObject::Create("Placeholder", g)->AddComponent<Text>();
        placeholder->SetText("Type here");
        field->SetTextComponent(shown);
        field->SetPlaceholder(placeholder);
        subs.push_back(field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); }));
        subs.push_back(field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); }));
        Step();
    }
    void Focus() {
        Input::QueueTap({540, 960});
        Step();
    }
    static void Type(const std::string& text) {
        Input::QueueText(text);
        Step();
    }
    static void Key(const std::string& key) {
        Input::QueueKeyDown(key);
        Step();
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<Subscription> subs;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusWhichATapGives) {
    Type("x");
    EXPECT_EQ(field->GetText(), "");
    Focus();
    EXPECT_TRUE(field->IsFocused());
    Type("ab");
    Type("ç");
    EXPECT_EQ(field->GetText(), "abç");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abç"}));
    EXPECT_FALSE(placeholder->IsEnabled());
}

TEST_F(InputFieldTest, BackSpaceTakesOffOneLetterNotOneByte) {
    Focus();
    Type("née");
    Key("BackSpace");
    Key("BackSpace");
    EXPECT_EQ(field->GetText(), "n");
    Key("BackSpace");
    Key("BackSpace");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(placeholder->IsEnabled());
}

TEST_F(InputFieldTest, TheLimitCountsLetters) {
    field->SetCharacterLimit(3);
    Focus();
    Type("éàü!");
    EXPECT_EQ(field->GetText(), "éàü");
    Type("z");
    EXPECT_EQ(field->GetText(), "éàü");
}

TEST_F(InputFieldTest, ReturnOrATapElsewhereEndsEditingOnce) {
    Focus();
    Type("hi");
    Key("Return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
    Focus();
    Input::QueueTap({100, 100});
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi", "hi"}));
    EXPECT_EQ(shown->GetText(), "hi");  // no caret left behind
}

TEST_F(InputFieldTest, NewLinesOnlyInMultiLineFields) {
    Focus();
    Type("a\nb");
    EXPECT_EQ(field->GetText(), "ab");
    field->SetMultiLine(true);
    Key("Return");
    Type("c");
    EXPECT_EQ(field->GetText(), "ab\nc");
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(InputFieldTest, TheCaretBlinksWhileFocused) {
    Focus();
    Type("a");
    int withCaret = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        withCaret += shown->GetText() == "a|";
    }
    EXPECT_NEAR(withCaret, 30, 2);
}

TEST_F(InputFieldTest, ASleepingGamesCaretStaysShownUntilAKeyWakesIt) {
    Focus();
    Type("a");
    Step(static_cast<int>(Idle::kSleepAfterSeconds * 60) + 1);
    ASSERT_TRUE(Idle::Asleep());
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_EQ(shown->GetText(), "a|") << "frame " << frame;
    }
    Key("Shift");
    int withCaret = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        withCaret += shown->GetText() == "a|";
    }
    EXPECT_NEAR(withCaret, 30, 2) << "awake, it blinks again";
}

TEST_F(InputFieldTest, AMaskedFieldShowsADotPerLetterAndKeepsTheText) {
    field->SetMasked(true);
    field->SetText("pä55");
    EXPECT_EQ(field->GetText(), "pä55");
    EXPECT_EQ(shown->GetText(), "\u2022\u2022\u2022\u2022");
}

}  // namespace
