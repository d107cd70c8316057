#include "ui/RatePopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/Image.h"
#include "ui/GamePopupsFixture.h"
#include "ui/RateStar.h"

namespace {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary
using Answer = RatePopup::RateResponseType;

class RatePopupTest : public ui_test::GamePopupsTest {
protected:
    void SetUp() override {
        GamePopupsTest::SetUp();
        popup = Show<RatePopup>("RatePopup");
        popup->Init([this](Answer a) {
            answer = a;
            ++answers;
        });
        Step(48, kStep);  // in: 0.75 s
    }
    std::string Sprites() const {
        std::string sprites;
        for (const auto& star : popup->stars) {
            sprites += star->GetComponent<engine::Image>()->Sprite() == "star_filled" ? '*' : '.';
        }
        return sprites;
    }
    float Scale(int star) const { return popup->stars[star]->GetRectTransform().LocalScale().x; }
    void Press(int star) { popup->stars[star]->GetComponent<engine::Button>()->Click(); }
    bool SubmitEnabled() const { return popup->submitButton->Interactable(); }
    bool Logged(const std::string& event) const {
        const auto events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    engine::Ref<RatePopup> popup;
    std::optional<Answer> answer;
    int answers = 0;
};

TEST_F(RatePopupTest, TheStarsWaveOneAfterAnotherUntilOneIsPressed) {
    EXPECT_TRUE(Logged("rate_popup_shown"));
    EXPECT_FALSE(SubmitEnabled());
    // Each star grows for 0.3 s, then the next one grows while it shrinks back.
    float biggest[5] = {};
    for (int frame = 0; frame < 96; ++frame) {  // 1.5 s: the whole row once
        Step(1, kStep);
        for (int i = 0; i < 5; ++i) {
            biggest[i] = std::max(biggest[i], Scale(i));
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(biggest[i], 1.1f, 0.01f) << "star " << i;
    }
    Press(2);
    Step(64, kStep);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Scale(i), 1.0f) << "star " << i;  // the wave has stopped
    }
}

TEST_F(RatePopupTest, PressingTheThirdStarFillsThreeOneByOneAndSubmittingAnswersThreeOrLower) {
    Press(2);
    Step(3, kStep);  // 0.05 s
    EXPECT_EQ(Sprites(), "*....");
    Step(4, kStep);  // 0.11 s
    EXPECT_EQ(Sprites(), "**...");
    Step(6, kStep);  // 0.20 s
    EXPECT_EQ(Sprites(), "***..");
    Press(0);  // a lower choice empties the stars above it at once
    EXPECT_EQ(Sprites(), "*....");
    Press(2);
    Step(40, kStep);

    Click(*popup, "Panel/Footer/SubmitButton");
    Click(*popup, "Panel/Footer/SubmitButton");  // a second press changes nothing
    Settle();
    EXPECT_EQ(answer, Answer::k3StarsOrLower);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Logged("rate_popup_stars_pressed_3"));
    EXPECT_FALSE(popup);
}

TEST_F(RatePopupTest, SubmitWaitsForTheStarsToFill) {
    Press(2);
    Step(16, kStep);  // 0.25 s
    EXPECT_FALSE(SubmitEnabled());
    Step(4, kStep);   // 0.31 s
    EXPECT_TRUE(SubmitEnabled());
    EXPECT_EQ(popup->starsPressed, 3);
}

TEST_F(RatePopupTest, TheAnswerFollowsHowThePopupWasClosed) {
    struct Case {
        int star;       // pressed before closing; -1 for none
        bool submit;    // else the back key
        Answer answer;
        const char* logged;
    };
    for (const Case& c : {Case{4, true, Answer::k4StarsOrHigher, "rate_popup_stars_pressed_5"},
                          Case{3, true, Answer::k4StarsOrHigher, "rate_popup_stars_pressed_4"},
                          Case{4, false, Answer::kDismissed, "rate_popup_stars_pressed_5"},
                          Case{-1, false, Answer::kDismissed, "rate_popup_stars_pressed_-1"}}) {
        SCOPED_TRACE(c.logged);
        popup = Show<RatePopup>("RatePopup");
        answer.reset();
        popup->Init([this](Answer a) { answer = a; });
        Settle();
        if (c.star >= 0) {
            Press(c.star);
            Settle();
        }
        if (c.submit) {
            Click(*popup, "Panel/Footer/SubmitButton");
        } else {
            PressBack();
        }
        Settle();
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(RatePopupTest, ALoneStarWavesToo) {
    engine::Resources::Register("Popups/OneStarRate", [](engine::GameObject& root) {
        auto* rate = root.AddComponent<RatePopup>();
        engine::GameObject* star = engine::GameObject::Create("Star", &root);
        star->AddComponent<engine::Image>()->SetSprite("star_empty");
        star->AddComponent<engine::Button>();
        rate->stars = {engine::Ref<RateStar>(star->AddComponent<RateStar>())};
        rate->transformsToAnimate = {engine::Ref<engine::GameObject>(star)};
        rate->startDelay = 0.0f;
        rate->animTime = 0.0f;
    });
    RatePopup* lone = Show<RatePopup>("OneStarRate");
    Step(1, kStep);
    lone->Init(nullptr);
    int peaks = 0;  // times it came close to its full 1.1
    bool high = false;
    for (int frame = 0; frame < 160; ++frame) {  // 2.5 s: grow, shrink, pause, again
        Step(1, kStep);
        const float scale = lone->stars[0]->GetRectTransform().LocalScale().x;
        peaks += !high && scale > 1.08f ? 1 : 0;
        high = scale > 1.08f;
    }
    EXPECT_GE(peaks, 2);
}

}  // namespace
