#include "ui/BrightnessSlider.h"

#include "data/DataManager.h"

float BrightnessSlider::GetCurrentValue() { return DataManager::GetBrightness(); }

void BrightnessSlider::OnValueChanged(float val) { DataManager::SetBrightness(val); }
