#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;

// A scrolling view: the content moves inside the viewport (which clips it) by dragging, the
// wheel, or code; after a drag it keeps moving with inertia and decelerates.
class ScrollRect : public Component {
public:
    GameObject* Content() const { return content_.Get(); }
    void SetContent(GameObject* content) { content_ = content; }
    GameObject* Viewport() const { return viewport_.Get(); }
    void SetViewport(GameObject* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    // 0 at the bottom (left) end of the content, 1 at the top (right) end.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    // Input: the input system forwards drags and wheel turns over the view (reference units).
    void BeginDrag(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void EndDrag(Vector2 screenPoint);
    void Scroll(Vector2 wheelDelta);
    bool IsDragging() const { return dragging_; }

protected:
    void LateUpdate() override;

private:
    Vector2 ContentLimits() const;  // how far the content may move on each axis
    void MoveContent(Vector2 delta);
    Vector2 NormalizedPosition() const;

    Ref<GameObject> content_;
    Ref<GameObject> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 60.0f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 lastDragPoint_;
    Vector2 dragVelocity_;
};

}  // namespace engine
