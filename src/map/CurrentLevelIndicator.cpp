#include "map/CurrentLevelIndicator.h"

#include <algorithm>
#include <cmath>

#include "map/MapCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Idle.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace {

// The difference b - a folded into -180..180 degrees: the shorter way round.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

void CurrentLevelIndicator::OnEnable() { positioningRoutine = StartCoroutine(Positioning()); }

void CurrentLevelIndicator::OnDisable() {
    if (positioningRoutine != 0) {
        StopCoroutine(positioningRoutine);
        positioningRoutine = 0;
    }
}

engine::Routine CurrentLevelIndicator::Positioning() {
    while (true) {
        PositionOnce();
        co_await engine::NextFrame{};
    }
}

void CurrentLevelIndicator::PositionOnce() {
    engine::RectTransform& marker = GetRectTransform();
    const MapCamera* camera = refCamera.Get();
    const float vy = camera ? camera->WorldToViewportPoint(marker.Position()).y : 0.5f;
    if (engine::GameObject* companion = dependentObj.Get()) {
        const bool offScreen = vy < 0.0f || vy > kOffScreenAbove;
        if (companion->ActiveSelf() != offScreen) {
            companion->SetActive(offScreen);
        }
    }
    const float target = vy < 0.5f ? kLowerTurn : 0.0f;
    const float share = std::clamp(kTurnRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    rotateAngle += DeltaAngle(rotateAngle, target) * share;
    // The picture follows the marker's turn of the last frame, so it stays upright. Under a
    // mirrored marker a turn reads the other way round.
    if (engine::GameObject* avatar = avatarTransform.Get()) {
        const engine::Vector3 scale = marker.LocalScale();
        const bool mirrored = scale.x * scale.y < 0.0f;
        avatar->Transform().SetLocalRotation(mirrored ? marker.LocalRotation() : -marker.LocalRotation());
    }
    AdvanceSway();
    marker.SetLocalRotation(rotateAngle + kSwayDegrees * swayShare * static_cast<float>(std::sin(swayPhase)));
}

void CurrentLevelIndicator::AdvanceSway() {
    // Asleep, the sway dies down over kSwaySettle seconds and the marker stands still; awake, it
    // swells back as gently.
    const float dt = engine::Time::DeltaTime();
    const float change = dt / kSwaySettle;
    swayShare = engine::Idle::Asleep() ? std::max(0.0f, swayShare - change) : std::min(1.0f, swayShare + change);
    if (swayShare > 0.0f) {
        swayPhase += kSwaySpeed * static_cast<double>(dt);
    }
}
