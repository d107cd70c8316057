#pragma once
#include "platform/engine/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Stacks its children from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
