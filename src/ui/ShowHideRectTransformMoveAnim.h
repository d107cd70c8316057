#pragma once
#include "platform/engine/Math.h"
#include "ui/TweenAnim.h"

// Shows by sliding the object into its recorded anchored position along one axis and hides by
// sliding it out. The hidden coordinate for a default coordinate d is d x -2 when
// `movementMagnitude` is -1 (mirrored to the far side of the anchor), else d + movementMagnitude.
// It remembers whether it is showing or hiding: asking again for the same only runs the callback.
class ShowHideRectTransformMoveAnim : public TweenAnim {
public:
    // Only the axis counts (bottom / top: vertical, right / left: horizontal); the side comes
    // from `movementMagnitude`.
    enum class MoveDirection { kToBottom = 0, kToTop = 1, kToRight = 2, kToLeft = 3 };

    MoveDirection showDirection = MoveDirection::kToTop;
    MoveDirection hideDirection = MoveDirection::kToBottom;
    float movementMagnitude = -1.0f;

    // The shown anchored position, recorded at the first use; (-1, -1) until then.
    engine::Vector2 DefaultPos() const { return defaultPos_; }
    void SetDefaultPos(engine::Vector2 pos) { defaultPos_ = pos; }

    void Play(CompletionCallback callback) override;
    void Stop(CompletionCallback callback) override;
    void StopInstant() override;

private:
    static bool Vertical(MoveDirection d) { return d == MoveDirection::kToBottom || d == MoveDirection::kToTop; }
    void RecordDefault();
    float HiddenCoordinate(float shown) const;
    float Coordinate(bool vertical) const;
    void SetCoordinate(bool vertical, float value);

    engine::Vector2 defaultPos_{-1.0f, -1.0f};
};
