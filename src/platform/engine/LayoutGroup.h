#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout group's rectangle, in reference units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

// Base of the groups that place their children. A layout runs in four passes over a tree:
// sizes wanted are computed bottom-up for the width, widths are set top-down, then the same
// for the height. Children are anchored to the group's top-left corner; their pivots are kept.
// Inactive children and children whose LayoutElement ignores layout take no part.
class LayoutGroup : public Component {
public:
    ~LayoutGroup() override;

    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // The layout passes, as the rebuilder calls them. Horizontal input also collects the children.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    // What this group asks of its own parent, from the last calculation.
    float TotalMinSize(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float TotalPreferredSize(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float TotalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }

    // Bumped by every change of a setting, so that a changed group is laid out again.
    uint64_t SettingsVersion() const { return settingsVersion_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // A setting changed: lay the group out again before the next drawing.
    void SetDirty();
    template <typename T>
    void Change(T& field, const T& value) {
        if (field == value) {
            return;
        }
        field = value;
        SetDirty();
    }

    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    RectTransform& Rect() const { return GetRectTransform(); }

    // 0 for left/top, 0.5 for centre, 1 for right/bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Where content of the given size starts along an axis once padding and alignment apply.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // Places a child at `pos` from the group's top-left edge along an axis; the second form also
    // sets its size there.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

private:
    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::kUpperLeft;
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
    uint64_t settingsVersion_ = 0;
};

}  // namespace engine
