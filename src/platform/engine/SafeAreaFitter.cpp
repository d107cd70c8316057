/*
 * Turns the safe area into anchor fractions for the panels it finds, once at start and again when
 * a frame sees a changed area.
 */
#include "platform/engine/SafeAreaFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

void SafeAreaFitter::Start() { Apply(); }

void SafeAreaFitter::Update() {
    if (!(Screen::SafeArea() == applied_)) {
        Apply();
    }
}

void SafeAreaFitter::Apply() {
    applied_ = Screen::SafeArea();
    // With a width of 1000, x 50 and width 900 give anchors 0.05 and 0.95; zero offsets then put
    // the edges exactly there.
    const Vector2 min{applied_.x / Screen::Width(), applied_.y / Screen::Height()};
    const Vector2 max{(applied_.x + applied_.width) / Screen::Width(),
                      (applied_.y + applied_.height) / Screen::Height()};
    for (SafeAreaPanel* panel : GameObject::FindObjectsOfType<SafeAreaPanel>(true)) {
        RectTransform& rect = panel->GetRectTransform();
        rect.SetAnchors(min, max);
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
    }
}

}  // namespace engine
