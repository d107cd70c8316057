#include "platform/engine/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/LayoutUtility.h"
#include "platform/engine/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis, bool controlSize, bool forceExpand) const {
    ChildSizes sizes;
    if (controlSize) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        sizes.min = LayoutUtility::Get(child.SizeDelta(), axis);
        sizes.preferred = sizes.min;
    }
    if (forceExpand) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::ScaleFactor(const RectTransform& child, int axis) const {
    return UseScale(axis) ? LayoutUtility::Get(child.LocalScale(), axis) : 1.0f;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    const bool alongOtherAxis = isVertical != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : RectChildren()) {
        ChildSizes s = GetChildSizes(*child, axis, ControlSize(axis), ForceExpand(axis));
        const float scale = ScaleFactor(*child, axis);
        s.min *= scale;
        s.preferred *= scale;
        s.flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing_;
            totalPreferred += s.preferred + spacing_;
            totalFlexible += s.flexible;
        }
    }
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = LayoutUtility::Get(Rect().Size(), axis);
    const bool controlSize = ControlSize(axis);
    const bool forceExpand = ForceExpand(axis);
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();

    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : RectChildren()) {
            const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
            const float scale = ScaleFactor(*child, axis);
            const float requiredSpace = std::clamp(innerSize, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace, scale);
            } else {
                const float offsetInCell = (requiredSpace - LayoutUtility::Get(child->SizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? GetPadding().left : GetPadding().top;
    float itemFlexibleMultiplier = 0.0f;
    const float totalPreferred = TotalPreferredSize(axis);
    const float totalMin = TotalMinSize(axis);
    const float totalFlexible = TotalFlexibleSize(axis);
    const float surplusSpace = size - totalPreferred;
    if (surplusSpace > 0.0f) {
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - padding);
        } else if (totalFlexible > 0.0f) {
            itemFlexibleMultiplier = surplusSpace / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    if (totalMin != totalPreferred) {
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    for (RectTransform* child : RectChildren()) {
        const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
        const float scale = ScaleFactor(*child, axis);
        float childSize = Lerp(s.min, s.preferred, minMaxLerp);
        childSize += s.flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - LayoutUtility::Get(child->SizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
