#include "platform/engine/LayoutElement.h"

#include "platform/engine/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
    }
}

// No longer active, so mark without the check: the parent's layout must drop these values.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutElement::Change(float& field, float value) {
    if (field == value) {
        return;
    }
    field = value;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) {
        return;
    }
    ignoreLayout_ = ignore;
    SetDirty();
}

void LayoutElement::SetMinWidth(float value) { Change(minWidth_, value); }
void LayoutElement::SetMinHeight(float value) { Change(minHeight_, value); }
void LayoutElement::SetPreferredWidth(float value) { Change(preferredWidth_, value); }
void LayoutElement::SetPreferredHeight(float value) { Change(preferredHeight_, value); }
void LayoutElement::SetFlexibleWidth(float value) { Change(flexibleWidth_, value); }
void LayoutElement::SetFlexibleHeight(float value) { Change(flexibleHeight_, value); }

void LayoutElement::SetLayoutPriority(int priority) {
    if (layoutPriority_ == priority) {
        return;
    }
    layoutPriority_ = priority;
    SetDirty();
}

}  // namespace engine
