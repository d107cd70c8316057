#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Graphic.h"

namespace engine {

// A sprite (by name, from assets/sprites) tinted by the graphic's colour. Sliced images stretch
// with their nine-slice borders; filled images show a part of the sprite.
class Image : public Graphic {
public:
    enum class Type { kSimple, kSliced, kFilled };
    enum class FillMethod { kHorizontal, kVertical };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite);
    Type GetType() const { return type_; }
    void SetType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    // Float properties of the image's material (for example a shine band's location).
    float MaterialFloat(const std::string& name) const;
    void SetMaterialFloat(const std::string& name, float value);

private:
    std::string sprite_;
    Type type_ = Type::kSimple;
    FillMethod fillMethod_ = FillMethod::kHorizontal;
    bool preserveAspect_ = false;
    float fillAmount_ = 1.0f;
    std::vector<std::pair<std::string, float>> materialFloats_;
};

// Where the renderer reports sprite sizes (reference units), for SetNativeSize.
class SpriteSizes {
public:
    using Lookup = std::function<Vector2(const std::string&)>;
    static void SetLookup(Lookup lookup);
    static Vector2 SizeOf(const std::string& sprite);
};

}  // namespace engine
