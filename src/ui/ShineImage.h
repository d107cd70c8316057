#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/TweenGroup.h"

namespace engine {
class Image;
}

// A light band sweeping across the object's image, drawn by the shine material from the image's
// material floats "_ShineLocation" and "_ShineWidth". A sweep moves the location from
// `shineMinRange` to `shineMaxRange` in a third of `shiningTime`, then puts it back; sweeps
// repeat every `repeatInterval` seconds once played.
class ShineImage : public engine::Component {
public:
    static constexpr const char* LOCATION = "_ShineLocation";
    static constexpr const char* WIDTH = "_ShineWidth";

    std::string shiningMaterial;  // the material the renderer draws the band with (scene data)
    float shiningTime = 4.0f;
    float repeatInterval = 6.0f;
    float shineWidth = 0.15f;
    float shineMinRange = 0.0f;
    float shineMaxRange = 1.0f;
    bool playAtLaunch = false;

    // Sets the two timings (before PlayShine).
    void Init(float shiningTime, float repeatInterval);
    // Sweeps now and then every `repeatInterval` seconds.
    void PlayShine();
    // Cancels the repeats and puts the band at 0; a sweep already running goes on to its end.
    void StopShine();

protected:
    void Start() override;

private:
    void Shine();

    engine::Ref<engine::Image> image_;
    tween::TweenGroup sweeps_;  // die with this component (the image may outlive it)
};
