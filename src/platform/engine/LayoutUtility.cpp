/*
 * Answers what size an object wants on an axis by asking its components in turn. The public
 * getters call GetProperty, which walks the components and lets Offer read each one's value and
 * priority, then keeps the winner. Offer first asks Roles what kind of component it has, and the
 * role bits are what make its static casts valid. Roles keeps its answers in a table shared by all
 * calls, without a lock, so calls must not overlap between threads.
 */
#include "platform/engine/LayoutUtility.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <vector>

#include "platform/engine/ContentSizeFitter.h"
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
    // The roles are tested in the order element, group, text, and the first match answers alone.
    const uint8_t roles = LayoutUtility::Roles(c);
    if ((roles & (LayoutUtility::kElement | LayoutUtility::kGroup | LayoutUtility::kText)) == 0 ||
        !c.IsActiveAndEnabled()) {
        return false;
    }
    if (roles & LayoutUtility::kElement) {
        const auto& element = static_cast<const LayoutElement&>(c);
        const float v = property == Property::kMin         ? element.MinSize(axis)
                        : property == Property::kPreferred ? element.PreferredSize(axis)
                                                           : element.FlexibleSize(axis);
        out = {v, element.LayoutPriority()};
        return true;
    }
    if (roles & LayoutUtility::kGroup) {
        const auto& group = static_cast<const LayoutGroup&>(c);
        const float v = property == Property::kMin         ? group.TotalMinSize(axis)
                        : property == Property::kPreferred ? group.TotalPreferredSize(axis)
                                                           : group.TotalFlexibleSize(axis);
        out = {v, 0};
        return true;
    }
    const auto& text = static_cast<const Text&>(c);
    // A text can shrink to nothing and asks for no share of spare room; -1 counts as unset, so the
    // default or another component decides the flexible size.
    const float v = property == Property::kMin         ? 0.0f
                    : property == Property::kPreferred ? LayoutUtility::Get(text.PreferredSize(), axis)
                                                       : -1.0f;
    out = {v, 0};
    return true;
}

// Starts from the default, which the first usable value replaces even when it is smaller.
float GetProperty(const RectTransform& rect, Property property, int axis, float defaultValue) {
    float result = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& c : rect.GetGameObject().Components()) {
        Source s{};
        // An unset value is skipped before its priority counts. An element of priority 1 with
        // preferred size -1 therefore leaves a text's 80 at priority 0 in force.
        if (!Offer(*c, property, axis, s) || s.priority < bestPriority || s.value < 0.0f) {
            continue;
        }
        // A higher priority wins even with a smaller value: 50 at priority 1 replaces 80 at
        // priority 0.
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

uint8_t LayoutUtility::Roles(const Component& c) {
    // A short flat list: a screen holds a few dozen component classes at most.
    struct Entry {
        const std::type_info* type;
        uint8_t roles;
    };
    static std::vector<Entry> byClass;
    // Compares addresses, not names. A second type_info object for the same class would only add
    // another entry with the same roles.
    const std::type_info* type = &typeid(c);
    for (const Entry& e : byClass) {
        if (e.type == type) {
            return e.roles;
        }
    }
    uint8_t roles = kNone;
    roles |= dynamic_cast<const LayoutElement*>(&c) ? kElement : 0;
    roles |= dynamic_cast<const LayoutGroup*>(&c) ? kGroup : 0;
    roles |= dynamic_cast<const Text*>(&c) ? kText : 0;
    roles |= dynamic_cast<const ContentSizeFitter*>(&c) ? kFitter : 0;
    byClass.push_back({type, roles});
    return roles;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, Property::kMin, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // With a minimum of 120 and a preferred size of 80, the answer is 120.
    return std::max(GetProperty(rect, Property::kMin, axis, 0.0f),
                    GetProperty(rect, Property::kPreferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetProperty(rect, Property::kFlexible, axis, 0.0f);
}

}  // namespace engine
