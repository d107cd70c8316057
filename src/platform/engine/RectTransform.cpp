/*
 * Works out where a rectangle lies from its anchors, pivot, position, size delta, scale and
 * rotation. Nothing derived is stored: sizes and transforms are computed on each call by going up
 * through the parents, so a change to a parent reaches its children without an update step.
 * Setters store their values and raise one change count shared by all rectangles.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace engine {
namespace {
uint64_t gChangeCount = 0;
}

uint64_t RectTransform::ChangeCount() { return gChangeCount; }
void RectTransform::MarkChanged() { ++gChangeCount; }

RectTransform* RectTransform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->Transform() : nullptr;
}

namespace {

// Setting what is already there changes nothing on screen: a component that sets its pose every
// frame costs no drawing while the pose stays.
template <typename T>
void Set(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        RectTransform::MarkChanged();
    }
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Position and size delta stay as they are, so moving the anchors can move and resize the
    // rectangle.
    Set(anchorMin_, min);
    Set(anchorMax_, max);
}
void RectTransform::SetPivot(Vector2 v) { Set(pivot_, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }
void RectTransform::SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
void RectTransform::SetLocalScale(Vector3 v) { Set(localScale_, v); }
void RectTransform::SetLocalRotation(float degrees) { Set(localRotation_, degrees); }

// A rectangle without a parent is measured against the whole screen, which ends the climb through
// the parents.
Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalRect() : Screen::Bounds();
}

// With a parent 1000 wide, anchors from 0 to 1 and a size delta of -40, the width is 960. With
// equal anchors the size delta is the size itself.
Vector2 RectTransform::Size() const {
    const Rect pr = ParentRect();
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// Solves Size() for the size delta with the parent's present size; if the parent is resized later,
// stretched anchors change the result.
void RectTransform::SetSize(Vector2 size) {
    const Rect pr = ParentRect();
    SetSizeDelta({size.x - pr.width * (anchorMax_.x - anchorMin_.x),
                  size.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - sizeDelta_.Scale(pivot_); }
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + sizeDelta_.Scale(Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, OffsetMin is -50; setting -30 gives size delta 80 and position 10, and
// OffsetMax stays 50. The change is counted even when the value is the same.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + offset.Scale(Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
    MarkChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    // The pivot moves by its own share of the growth, which keeps the lower-left corner still.
    anchoredPosition_ = anchoredPosition_ + offset.Scale(pivot_);
    MarkChanged();
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The reference point lies between the anchors at the pivot's fraction. In a parent reaching from
// -100 to 100, anchors 0 and 1 with pivot 0.5 give 0, and the anchored position is added to that.
Vector2 RectTransform::LocalPosition() const {
    const Rect pr = ParentRect();
    const Vector2 refPoint{
        pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
        pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
    return refPoint + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vector2 p) {
    SetAnchoredPosition(anchoredPosition_ + (p - LocalPosition()));
}

// Scale comes first, then rotation, both about the pivot at the local origin; the move into the
// parent comes last.
Affine2D RectTransform::LocalToParent() const {
    return Affine2D::Translate(LocalPosition()) * Affine2D::RotateDegrees(localRotation_) *
           Affine2D::Scale(localScale_.x, localScale_.y);
}

Affine2D RectTransform::LocalToWorld() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector2 RectTransform::Position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vector2 world) {
    const RectTransform* parent = Parent();
    const Vector2 inParent = parent ? parent->LocalToWorld().Inverse().Apply(world) : world;
    SetLocalPosition(inParent);
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Affine2D m = LocalToWorld();
    // Corners are transformed one by one because a rotated rectangle has no upright sides in world
    // space.
    const Rect r = LocalRect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

bool RectTransform::ContainsWorldPoint(Vector2 world) const { return LocalRect().Contains(WorldToLocal(world)); }

}  // namespace engine
