#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/tween/TweenGroup.h"

// Slides the object's anchored y by a given amount.
class SlideRectTransform : public engine::Component {
public:
    // From the current y to y + yPosDiff over `duration`, linearly; the callback (if any) runs
    // when it arrives.
    void SlideVertically(float duration, float yPosDiff, std::function<void()> CompletionCallback);

private:
    tween::TweenGroup tweens_;
};
