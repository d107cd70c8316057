#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scheduler.h"

class MapCamera;

// The marker on the level to play: it sways gently (and stands still while the game sleeps, see
// Idle), turns towards the middle of the screen, keeps its picture upright and shows a
// companion object while it is off screen.
class CurrentLevelIndicator : public engine::Component {
public:
    static constexpr float kLowerTurn = -135.0f;  // degrees, in the lower half of the screen
    static constexpr float kSwayDegrees = 5.0f;
    static constexpr float kSwaySpeed = 2.0f;     // radians per second
    static constexpr float kSwaySettle = 1.0f;    // seconds for the sway to die down or swell back
    static constexpr float kTurnRate = 2.0f;      // share of the remaining turn per second
    static constexpr float kOffScreenAbove = 1.1f;

    // Set in the scene.
    engine::Ref<MapCamera> refCamera;
    engine::Ref<engine::GameObject> dependentObj;
    engine::Ref<engine::GameObject> avatarTransform;

    float RotateAngle() const { return rotateAngle; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Positioning();
    void PositionOnce();
    void AdvanceSway();

    engine::CoroutineId positioningRoutine = 0;
    float rotateAngle = 0.0f;
    // The sway is kSwayDegrees * swayShare * sin(swayPhase).
    double swayPhase = 0.0;
    float swayShare = 1.0f;
};
