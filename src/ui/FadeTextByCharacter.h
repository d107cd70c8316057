#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenGroup.h"

namespace engine {
class Text;
}

// Reveals the object's text letter by letter while the text keeps its final layout: every
// letter is laid out from the start, hidden in a transparent colour tag, and the tags come off
// from left to right over half a second, counted in fixed steps.
class FadeTextByCharacter : public engine::Component {
public:
    static constexpr const char* HIDDEN_OPEN = "<color=#00800000>";
    static constexpr const char* HIDDEN_CLOSE = "</color>";
    static constexpr float kRevealTime = 0.5f;
    static constexpr float kFadeOutTime = 0.4f;

    std::string originalText;

    // Lays the text out with every letter hidden.
    void SetText(const std::string& text);
    // Reveals one letter every kRevealTime / letters seconds; all of them by kRevealTime.
    void RevealText();
    // Fades the whole text out and drops its outline.
    void FadeOut();

    // Where the first and the last letter lie, from the text's anchored position and its
    // preferred size.
    engine::Vector2 StartingAnchoredPosition() const;
    engine::Vector2 EndingAnchoredPosition() const;
    float Width() const;

private:
    engine::Text* FindText() const;
    void OnClockStep();
    void RevealOne();

    tween::TweenGroup tweens_;
    double passed_ = 0.0;
    double step_ = 0.0;
    double nextReveal_ = 0.0;
    int revealed_ = 0;
};
