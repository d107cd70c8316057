#include "ui/ShineImage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

void ShineImage::Start() {
    image_ = GetComponent<engine::Image>();
    if (!image_) {
        engine::Log::Error("ShineImage on '" + Name() + "' needs an Image");
        return;
    }
    // The image's material floats are its own, so the shine never leaks to other images.
    image_->SetMaterialFloat(LOCATION, shineMinRange);
    image_->SetMaterialFloat(WIDTH, shineWidth);
    if (playAtLaunch) {
        PlayShine();
    }
}

void ShineImage::Init(float shining, float repeat) {
    shiningTime = shining;
    repeatInterval = repeat;
}

void ShineImage::PlayShine() {
    CancelInvoke();
    Shine();
    if (repeatInterval > 0.0f) {
        InvokeAmbient([this] { Shine(); }, repeatInterval, repeatInterval);
    }
}

void ShineImage::StopShine() {
    CancelInvoke();
    if (!image_) {
        return;
    }
    tween::Tweens::Kill(image_.Get());  // the image's own tweens; the sweep belongs to the material
    image_->SetMaterialFloat(LOCATION, 0.0f);
}

void ShineImage::Shine() {
    if (!image_) {
        image_ = GetComponent<engine::Image>();  // played before Start
        if (!image_) {
            return;
        }
    }
    image_->SetMaterialFloat(LOCATION, shineMinRange);
    const engine::Ref<engine::Image> image = image_;
    const float min = shineMinRange;
    sweeps_.Add(tween::Tweens::Float(
                    this, [image] { return image ? image->MaterialFloat(LOCATION) : 0.0f; },
                    [image](float v) {
                        if (image) {
                            image->SetMaterialFloat(LOCATION, v);
                        }
                    },
                    shineMaxRange, shiningTime / 3.0f)
                    .OnComplete([image, min] {
                        if (image) {
                            image->SetMaterialFloat(LOCATION, min);
                        }
                    }));
}
