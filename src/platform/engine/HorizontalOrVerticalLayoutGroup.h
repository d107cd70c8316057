#pragma once
#include "platform/engine/LayoutGroup.h"

namespace engine {

// Shared by the vertical and horizontal groups: children in one line with spacing between them.
// With child control a group sets its children's sizes from their layout sizes (min, preferred,
// flexible); without it, children keep their sizes and are only placed. Force-expand makes every
// child flexible so that spare room is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Change(spacing_, spacing); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool on) { Change(childControlWidth_, on); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool on) { Change(childControlHeight_, on); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool on) { Change(childForceExpandWidth_, on); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool on) { Change(childForceExpandHeight_, on); }
    // Whether children's scales count in their sizes.
    bool ChildScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool on) { Change(childScaleWidth_, on); }
    bool ChildScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool on) { Change(childScaleHeight_, on); }

protected:
    // Totals along an axis; `isVertical` says which axis the line runs along.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) const;
    bool ControlSize(int axis) const { return axis == 0 ? childControlWidth_ : childControlHeight_; }
    bool ForceExpand(int axis) const { return axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_; }
    bool UseScale(int axis) const { return axis == 0 ? childScaleWidth_ : childScaleHeight_; }
    float ScaleFactor(const RectTransform& child, int axis) const;

    float spacing_ = 0.0f;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
};

}  // namespace engine
