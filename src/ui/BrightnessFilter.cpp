#include "ui/BrightnessFilter.h"

#include "data/DataManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "ui/BrightnessSlider.h"

void BrightnessFilter::Start() {
    Apply(DataManager::GetBrightness());
    brightnessListener_ = DataManager::OnBrightnessUpdated().Subscribe([this](float val) { Apply(val); });
}

void BrightnessFilter::OnDestroy() { brightnessListener_.Reset(); }

void BrightnessFilter::Apply(float brightness) {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("BrightnessFilter on " + Name() + " has no Image to dim");
        return;
    }
    image->SetAlpha(brightness * BrightnessSlider::factor);
}
