#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// A full-screen image laid over a screen that darkens it by the brightness setting, and follows
// the setting while the slider moves.
class BrightnessFilter : public engine::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(float brightness);

    engine::Subscription brightnessListener_;
};
