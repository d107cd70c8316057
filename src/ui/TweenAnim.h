#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenGroup.h"

// The base of the show / hide animations that designers put on interface objects. Play shows,
// Stop hides, StopInstant jumps to the hidden look. The callback of Play and Stop runs once,
// when the animation ends (or at once where nothing needs to move); it may be empty.
class TweenAnim : public engine::Component {
public:
    enum class AnimState { kDefault = 0, kShowing = 1, kHiding = 2 };
    using CompletionCallback = std::function<void()>;

    float animTime = 0.5f;           // seconds, for the show and for the hide
    float startingAnimDelay = 0.0f;  // before the show
    float endingAnimDelay = 0.0f;    // before the hide
    tween::Ease startingEase = tween::Ease::kOutBack;
    tween::Ease endingEase = tween::Ease::kInBack;
    bool autoShowOnStart = false;

    virtual void Play(CompletionCallback callback) = 0;
    virtual void Stop(CompletionCallback callback) = 0;
    virtual void StopInstant() = 0;

    float StartingAnimDelay() const { return startingAnimDelay; }
    void SetStartingAnimDelay(float delay) { startingAnimDelay = delay; }
    void SetEndingAnimDelay(float delay) { endingAnimDelay = delay; }
    AnimState CurrentAnimState() const { return currentAnimState; }

    // Every object here has a rectangle, so these cannot fail.
    engine::RectTransform& MyTransform() const { return GetRectTransform(); }
    engine::RectTransform& MyRectTransform() const { return GetRectTransform(); }

protected:
    void Start() override;

    // Runs the callback if there is one.
    static void Finish(const CompletionCallback& callback);
    // A new animation replaces the one this component is running, so two never fight.
    tween::TweenHandle Replace(tween::TweenHandle tween);
    // Fades the object's canvas group from its current opacity (the fade components' move).
    void FadeCanvasGroup(float alpha, float delay, tween::Ease ease, CompletionCallback callback);
    void SetCanvasGroupAlpha(float alpha);

    AnimState currentAnimState = AnimState::kDefault;
    tween::TweenGroup tweens;  // this component's own; killed with it
};
