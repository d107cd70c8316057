#include "platform/engine/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/LayoutUtility.h"

namespace engine {
namespace {

bool IgnoresLayout(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (!LayoutUtility::Is(*c, LayoutUtility::kElement)) {
            continue;
        }
        const auto& element = static_cast<const LayoutElement&>(*c);
        if (element.IsActiveAndEnabled() && element.IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

// Writes only real changes, so that a settled layout does not make the renderer redraw.
void SetAnchorsTopLeft(RectTransform& rect) {
    const Vector2 topLeft{0.0f, 1.0f};
    if (rect.AnchorMin() != topLeft || rect.AnchorMax() != topLeft) {
        rect.SetAnchors(topLeft, topLeft);
    }
}

}  // namespace

LayoutGroup::~LayoutGroup() { LayoutRebuilder::Untrack(*this); }

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Track(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Untrack(*this);
    // The parent's layout may have depended on this group's sizes.
    LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::SetDirty() {
    ++settingsVersion_;
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(Rect());
    }
}

void LayoutGroup::SetPadding(Padding padding) { Change(padding_, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Change(childAlignment_, alignment); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const auto& child : GetGameObject().Children()) {
        if (!child->ActiveInHierarchy() || child->IsPendingDestroy() || IgnoresLayout(*child)) {
            continue;
        }
        rectChildren_.push_back(&child->Transform());
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float availableSpace = LayoutUtility::Get(Rect().Size(), axis);
    const float surplusSpace = availableSpace - requiredSpace;
    return (axis == 0 ? padding_.left : padding_.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    LayoutUtility::Set(totalMin_, axis, totalMin);
    LayoutUtility::Set(totalPreferred_, axis, totalPreferred);
    LayoutUtility::Set(totalFlexible_, axis, totalFlexible);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, LayoutUtility::Get(child.SizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    SetAnchorsTopLeft(child);
    Vector2 sizeDelta = child.SizeDelta();
    if (LayoutUtility::Get(sizeDelta, axis) != size) {
        LayoutUtility::Set(sizeDelta, axis, size);
        child.SetSizeDelta(sizeDelta);
    }
    // x grows rightwards from the left edge, y downwards from the top edge.
    const float pivot = LayoutUtility::Get(child.Pivot(), axis);
    const float along = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    Vector2 anchored = child.AnchoredPosition();
    if (LayoutUtility::Get(anchored, axis) != along) {
        LayoutUtility::Set(anchored, axis, along);
        child.SetAnchoredPosition(anchored);
    }
}

}  // namespace engine
