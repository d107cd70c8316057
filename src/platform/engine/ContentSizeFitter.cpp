#include "platform/engine/ContentSizeFitter.h"

#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/LayoutUtility.h"
#include "platform/engine/RectTransform.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::Untrack(*this); }

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Track(*this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Untrack(*this);
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void ContentSizeFitter::SetDirty() {
    ++settingsVersion_;
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ != mode) {
        horizontalFit_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ != mode) {
        verticalFit_ = mode;
        SetDirty();
    }
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::kUnconstrained) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    const float wanted = mode == FitMode::kMinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                   : LayoutUtility::GetPreferredSize(rect, axis);
    // Keep the anchors: only the size delta changes, so a stretched rectangle stays stretched.
    const float anchoredSpan = LayoutUtility::Get(rect.Size(), axis) - LayoutUtility::Get(rect.SizeDelta(), axis);
    Vector2 sizeDelta = rect.SizeDelta();
    const float newDelta = wanted - anchoredSpan;
    if (LayoutUtility::Get(sizeDelta, axis) == newDelta) {
        return;
    }
    LayoutUtility::Set(sizeDelta, axis, newDelta);
    rect.SetSizeDelta(sizeDelta);
}

}  // namespace engine
