#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"

namespace sdl {

using engine::Screen;
using engine::Vector2;

Letterbox Letterbox::Fit(int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.pixelWidth = std::max(1, pixelWidth);
    box.pixelHeight = std::max(1, pixelHeight);
    box.scale = std::min(box.pixelWidth / Screen::kReferenceWidth, box.pixelHeight / Screen::kReferenceHeight);
    box.offsetX = (box.pixelWidth - Screen::kReferenceWidth * box.scale) * 0.5f;
    box.offsetY = (box.pixelHeight - Screen::kReferenceHeight * box.scale) * 0.5f;
    return box;
}

Vector2 Letterbox::ToPixels(Vector2 reference) const {
    return {offsetX + reference.x * scale, offsetY + (Screen::kReferenceHeight - reference.y) * scale};
}

Vector2 Letterbox::ToReference(Vector2 pixels) const {
    return {(pixels.x - offsetX) / scale, Screen::kReferenceHeight - (pixels.y - offsetY) / scale};
}

engine::Rect Letterbox::Window() const {
    const Vector2 bottomLeft = ToReference({0.0f, static_cast<float>(pixelHeight)});
    const Vector2 topRight = ToReference({static_cast<float>(pixelWidth), 0.0f});
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

bool Letterbox::Covers(Vector2 pixels) const {
    const Vector2 r = ToReference(pixels);
    return r.x >= 0.0f && r.x <= Screen::kReferenceWidth && r.y >= 0.0f && r.y <= Screen::kReferenceHeight;
}

}  // namespace sdl
