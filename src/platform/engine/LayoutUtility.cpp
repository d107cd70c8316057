#include "platform/engine/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Text.h"

namespace engine {
namespace {

enum class Property { kMin, kPreferred, kFlexible };

struct Source {
    float value;
    int priority;
};

// The value one component offers, or none (negative) when it does not set it.
bool Offer(const Component& c, Property property, int axis, Source& out) {
    if (!c.IsActiveAndEnabled()) {
        return false;
    }
    if (const auto* element = dynamic_cast<const LayoutElement*>(&c)) {
        const float v = property == Property::kMin         ? element->MinSize(axis)
                        : property == Property::kPreferred ? element->PreferredSize(axis)
                                                           : element->FlexibleSize(axis);
        out = {v, element->LayoutPriority()};
        return true;
    }
    if (const auto* group = dynamic_cast<const LayoutGroup*>(&c)) {
        const float v = property == Property::kMin         ? group->TotalMinSize(axis)
                        : property == Property::kPreferred ? group->TotalPreferredSize(axis)
                                                           : group->TotalFlexibleSize(axis);
        out = {v, 0};
        return true;
    }
    if (const auto* text = dynamic_cast<const Text*>(&c)) {
        const float v = property == Property::kMin         ? 0.0f
                        : property == Property::kPreferred ? LayoutUtility::Get(text->PreferredSize(), axis)
                                                           : -1.0f;
        out = {v, 0};
        return true;
    }
    return false;
}

float GetProperty(const RectTransform& rect, Property property, int axis, float defaultValue) {
    float result = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.GetGameObject().Components()) {
        Source s{};
        if (!Offer(*c, property, axis, s) || s.priority < bestPriority || s.value < 0.0f) {
            continue;
        }
        if (s.priority > bestPriority) {
            result = s.value;
            bestPriority = s.priority;
        } else if (s.value > result) {
            result = s.value;
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, Property::kMin, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return std::max(GetProperty(rect, Property::kMin, axis, 0.0f),
                    GetProperty(rect, Property::kPreferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, Property::kFlexible, axis, 0.0f);
}

}  // namespace engine
