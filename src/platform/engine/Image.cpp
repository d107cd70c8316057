#include "platform/engine/Image.h"

#include <algorithm>

namespace engine {
namespace {
SpriteSizes::Lookup& CurrentLookup() {
    static SpriteSizes::Lookup lookup;
    return lookup;
}
}  // namespace

void SpriteSizes::SetLookup(Lookup lookup) { CurrentLookup() = std::move(lookup); }
Vector2 SpriteSizes::SizeOf(const std::string& sprite) {
    return CurrentLookup() ? CurrentLookup()(sprite) : Vector2{100.0f, 100.0f};
}

void Image::SetSprite(std::string sprite) {
    if (sprite == sprite_) {
        return;
    }
    sprite_ = std::move(sprite);
    MarkChanged();
}

void Image::SetType(Type type) { type_ = type; MarkChanged(); }
void Image::SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; MarkChanged(); }
void Image::SetFillMethod(FillMethod method) { fillMethod_ = method; MarkChanged(); }

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    MarkChanged();
}

void Image::SetNativeSize() {
    if (sprite_.empty()) {
        return;
    }
    GetRectTransform().SetSize(SpriteSizes::SizeOf(sprite_));
}

float Image::MaterialFloat(const std::string& name) const {
    for (const auto& [key, value] : materialFloats_) {
        if (key == name) {
            return value;
        }
    }
    return 0.0f;
}

void Image::SetMaterialFloat(const std::string& name, float value) {
    MarkChanged();
    for (auto& [key, v] : materialFloats_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    materialFloats_.emplace_back(name, value);
}

}  // namespace engine
