#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class Component;
class GameObject;
class RectTransform;

// What an object asks of a layout: its minimum, preferred and flexible size on an axis
// (0 horizontal, 1 vertical). Sources are the object's enabled LayoutElement, LayoutGroup and
// Text; the highest priority that sets a value wins, the largest value among equals. Images take
// no part (their sprites have no native size here): give them a LayoutElement.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    // What part a component plays in layout, as bits. Worked out once per class: layout passes ask
    // for every component of every object they visit, and a cast each time costs more than the
    // layout itself.
    enum Role : uint8_t { kNone = 0, kElement = 1, kGroup = 2, kText = 4, kFitter = 8 };
    static uint8_t Roles(const Component& c);
    static bool Is(const Component& c, Role role) { return (Roles(c) & role) != 0; }

    // A component of a vector by axis.
    static float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
    static float Get(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
    static void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
};

}  // namespace engine
