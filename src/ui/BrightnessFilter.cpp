#include "ui/BrightnessFilter.h"

#include "data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/WindowBleed.h"
#include "ui/BrightnessSlider.h"

BrightnessFilter* BrightnessFilter::EnsureOverlay() {
    static engine::Ref<BrightnessFilter> overlay;
    if (BrightnessFilter* existing = overlay.Get()) {
        return existing;
    }
    engine::GameObject* object = engine::GameObject::Create("BrightnessOverlay");
    engine::RectTransform& rect = object->Transform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("dim");
    image->SetColor({0.0f, 0.0f, 0.0f, DataManager::GetBrightness() * BrightnessSlider::factor});
    image->SetRaycastTarget(false);
    object->AddComponent<engine::WindowBleed>();  // the window's edges dim with the screen
    auto* filter = object->AddComponent<BrightnessFilter>();
    engine::GameObject::DontDestroyOnLoad(object);
    overlay = filter;
    return filter;
}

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
