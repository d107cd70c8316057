#pragma once
#include "platform/engine/Component.h"

namespace engine {

// Overrides the sizes a layout group reads from an object. A negative value means "not set" (the
// object's other layout sources decide). With ignoreLayout the object is left out of its parent's
// layout altogether.
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return minWidth_; }
    void SetMinWidth(float value);
    float MinHeight() const { return minHeight_; }
    void SetMinHeight(float value);
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float value);
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float value);
    float FlexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float value);
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float value);
    // Above the other sources (which have 0) unless lowered.
    int LayoutPriority() const { return layoutPriority_; }
    void SetLayoutPriority(int priority);

    float MinSize(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void Change(float& field, float value);
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

}  // namespace engine
