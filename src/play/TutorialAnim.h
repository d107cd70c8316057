#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"

// An animation that the interactive tutorial plays on a part of the screen while one of its steps
// is current, and stops when the step ends.
class TutorialAnim : public engine::Component {
public:
    virtual void PlayAnim() = 0;
    virtual void StopAnim() = 0;
    // Whether the animation is playing now.
    virtual bool IsAnimating() const = 0;

    engine::RectTransform& MyRect() const { return GetRectTransform(); }

protected:
    // Captures the resting look the animation returns to.
    virtual void SetDefaultProperties() = 0;

    void Start() override { SetDefaultProperties(); }
    void OnDestroy() override {}
};
