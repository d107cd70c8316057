#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

// Scales one part of a popup in from nothing to the scale the template gave it, and out again.
// Added to each animated part when its popup is first shown.
class PopupMoveTransform : public engine::Component {
public:
    using CompletionCallback = std::function<void()>;

    // The part's own scale; (-1, -1, -1) until it is recorded at the first show.
    engine::Vector3 targetScale{-1.0f, -1.0f, -1.0f};

    void Show(float animTime, float startDelay, tween::Ease showEase, bool isTimeScaleIndependent,
              CompletionCallback callback);
    void Hide(float animTime, float endDelay, tween::Ease hideEase, bool isTimeScaleIndependent,
              CompletionCallback callback);

private:
    void Run(engine::Vector3 end, float animTime, float delay, tween::Ease ease, bool isTimeScaleIndependent,
             CompletionCallback callback);

    tween::TweenHandle scaleTween_;
};
