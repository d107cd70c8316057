#include "platform/engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/RecyclingScrollList.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kStopSpeed = 1.0f;      // below this (units per second) inertia stops
constexpr float kElasticRate = 10.0f;   // how fast content left out of bounds comes back
constexpr float kSnapDistance = 0.5f;

// The allowed move along one axis: [lo, hi]. Content larger than the view must cover it; smaller
// content stays at the start (top or left).
void AxisRange(float viewMin, float viewMax, float contentMin, float contentMax, bool startIsMax, float& lo, float& hi) {
    if (contentMax - contentMin >= viewMax - viewMin) {
        lo = viewMax - contentMax;
        hi = viewMin - contentMin;
        return;
    }
    lo = hi = startIsMax ? viewMax - contentMax : viewMin - contentMin;
}

// Never jump: a move may only reduce how far the content already is out of range.
float ClampMove(float delta, float lo, float hi) { return std::clamp(delta, std::min(lo, 0.0f), std::max(hi, 0.0f)); }

Bounds ContentBounds(const GameObject& content, const RectTransform& view) {
    Bounds b{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}};
    for (Vector2 corner : content.Transform().WorldCorners()) {
        const Vector2 p = view.WorldToLocal(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Moves the content by `move`, measured in the view's space; its position lives in its parent's.
void Translate(GameObject& content, const RectTransform& view, Vector2 move) {
    const Affine2D toWorld = view.LocalToWorld();
    const Vector2 worldMove = toWorld.Apply(move) - toWorld.Apply({0, 0});
    RectTransform& ct = content.Transform();
    Vector2 parentMove = worldMove;
    if (const RectTransform* parent = ct.Parent()) {
        const Affine2D fromWorld = parent->LocalToWorld().Inverse();
        parentMove = fromWorld.Apply(worldMove) - fromWorld.Apply({0, 0});
    }
    ct.SetAnchoredPosition(ct.AnchoredPosition() + parentMove);
}

Bounds ViewBounds(const RectTransform& view) {
    const Rect r = view.LocalRect();
    return {r.Min(), r.Max()};
}

}  // namespace

// The rectangle the content scrolls inside: the viewport, or the scroll view itself.
static RectTransform& ViewOf(const ScrollRect& s) {
    return s.Viewport() ? s.Viewport()->Transform() : s.GetRectTransform();
}

namespace {

struct MoveRange {
    float loX, hiX, loY, hiY;
};

// How far the content may move now on each axis; a recycling list has more cells beyond its ends
// until it reaches its first or last item.
MoveRange RangeOf(const ScrollRect& s, const GameObject& content) {
    const RectTransform& view = ViewOf(s);
    const Bounds c = ContentBounds(content, view);
    const Bounds v = ViewBounds(view);
    MoveRange r{};
    AxisRange(v.min.x, v.max.x, c.min.x, c.max.x, false, r.loX, r.hiX);
    AxisRange(v.min.y, v.max.y, c.min.y, c.max.y, true, r.loY, r.hiY);
    if (const auto* list = s.GetComponent<RecyclingScrollList>(); list && list->IsActiveAndEnabled()) {
        r.loY = list->HasItemsBefore() ? -kInfinity : r.loY;
        r.hiY = list->HasItemsAfter() ? kInfinity : r.hiY;
    }
    return r;
}

}  // namespace

Vector2 ScrollRect::ContentLimits() const {
    GameObject* content = content_.Get();
    if (!content) {
        return {};
    }
    const RectTransform& view = ViewOf(*this);
    const Vector2 c = ContentBounds(*content, view).Size();
    const Vector2 v = ViewBounds(view).Size();
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* content = content_.Get();
    if (!content) {
        return;
    }
    const RectTransform& view = ViewOf(*this);
    const MoveRange r = RangeOf(*this, *content);
    Vector2 move{horizontal_ ? ClampMove(delta.x, r.loX, r.hiX) : 0.0f, vertical_ ? ClampMove(delta.y, r.loY, r.hiY) : 0.0f};
    if (move.x != delta.x) {
        velocity_.x = 0.0f;
    }
    if (move.y != delta.y) {
        velocity_.y = 0.0f;
    }
    if (move.x == 0.0f && move.y == 0.0f) {
        return;
    }
    Translate(*content, view, move);
    if (auto* list = GetComponent<RecyclingScrollList>(); list && list->IsActiveAndEnabled()) {
        list->UpdateCells();
        // The list may have just reached its first or last item: take back what went past it.
        const MoveRange after = RangeOf(*this, *content);
        const float back = std::clamp(0.0f, after.loY, std::max(after.loY, after.hiY));
        const float undo = move.y > 0.0f ? std::clamp(back, -move.y, 0.0f) : std::clamp(back, 0.0f, -move.y);
        if (undo != 0.0f) {
            Translate(*content, view, {0.0f, undo});
            list->UpdateCells();
            velocity_.y = 0.0f;
        }
    }
    onValueChanged.Raise(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    GameObject* content = content_.Get();
    if (!content) {
        return {0.0f, 1.0f};
    }
    const RectTransform& view = ViewOf(*this);
    const Bounds c = ContentBounds(*content, view);
    const Bounds v = ViewBounds(view);
    const Vector2 range = c.Size() - v.Size();
    const float x = range.x > 0.0f ? (v.min.x - c.min.x) / range.x : 0.0f;
    const float y = range.y > 0.0f ? (v.min.y - c.min.y) / range.y : 1.0f;
    return {x, y};
}

float ScrollRect::VerticalNormalizedPosition() const { return NormalizedPosition().y; }

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    GameObject* content = content_.Get();
    if (!content) {
        return;
    }
    const RectTransform& view = ViewOf(*this);
    const Bounds c = ContentBounds(*content, view);
    const Bounds v = ViewBounds(view);
    const float range = c.Size().y - v.Size().y;
    if (range <= 0.0f) {
        return;
    }
    // Placed exactly where asked, even past the ends: callers clamp when they want to.
    Translate(*content, view, {0.0f, v.min.y - value * range - c.min.y});
    if (auto* list = GetComponent<RecyclingScrollList>(); list && list->IsActiveAndEnabled()) {
        list->UpdateCells();
    }
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::BeginDrag(Vector2 screenPoint) {
    if (!IsActiveAndEnabled() || !content_) {
        return;
    }
    dragging_ = true;
    lastDragPoint_ = screenPoint;
    velocity_ = {};
    dragVelocity_ = {};  // here: the distance dragged since the last LateUpdate
}

void ScrollRect::Drag(Vector2 screenPoint) {
    if (!dragging_) {
        return;
    }
    const RectTransform& view = ViewOf(*this);
    Vector2 delta = view.WorldToLocal(screenPoint) - view.WorldToLocal(lastDragPoint_);
    lastDragPoint_ = screenPoint;
    delta = {horizontal_ ? delta.x : 0.0f, vertical_ ? delta.y : 0.0f};
    dragVelocity_ = dragVelocity_ + delta;
    MoveContent(delta);
}

void ScrollRect::EndDrag(Vector2 screenPoint) {
    if (!dragging_) {
        return;
    }
    Drag(screenPoint);
    dragging_ = false;
    if (!inertia_) {
        velocity_ = {};
    }
}

void ScrollRect::Scroll(Vector2 wheelDelta) {
    if (!IsActiveAndEnabled() || !content_) {
        return;
    }
    // Turning the wheel away from you shows what lies above.
    Vector2 delta{wheelDelta.x, -wheelDelta.y};
    if (vertical_ && !horizontal_ && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta = {0.0f, delta.x};
    }
    if (horizontal_ && !vertical_ && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta = {-delta.y, 0.0f};
    }
    MoveContent(delta * scrollSensitivity_);
}

void ScrollRect::LateUpdate() {
    GameObject* content = content_.Get();
    const float dt = Time::UnscaledDeltaTime();
    if (!content || dt <= 0.0f) {
        return;
    }
    if (dragging_) {
        // Smoothed, so that the speed at release is that of the last few frames.
        const Vector2 frameVelocity = dragVelocity_ * (1.0f / dt);
        const float blend = std::min(1.0f, dt * 10.0f);
        velocity_ = {Lerp(velocity_.x, frameVelocity.x, blend), Lerp(velocity_.y, frameVelocity.y, blend)};
        dragVelocity_ = {};
        return;
    }
    if (inertia_ && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        const float decay = std::pow(decelerationRate_, dt);
        velocity_ = velocity_ * decay;
        if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) {
            velocity_ = {};
        } else {
            MoveContent(velocity_ * dt);
        }
    } else if (!inertia_) {
        velocity_ = {};
    }
    // Content left outside its range (moved by code past an end) springs back.
    const MoveRange r = RangeOf(*this, *content);
    const Vector2 outside{horizontal_ ? std::clamp(0.0f, r.loX, std::max(r.loX, r.hiX)) : 0.0f,
                          vertical_ ? std::clamp(0.0f, r.loY, std::max(r.loY, r.hiY)) : 0.0f};
    if (outside.x == 0.0f && outside.y == 0.0f) {
        return;
    }
    const float rate = std::min(1.0f, dt * kElasticRate);
    Vector2 back = outside * rate;
    if (std::fabs(outside.x) < kSnapDistance && std::fabs(outside.y) < kSnapDistance) {
        back = outside;
    }
    velocity_ = {};
    MoveContent(back);
}

}  // namespace engine
