#pragma once
#include "ui/ZRToggle.h"

// The settings switch for the colour-blind palette (orange and blue for green and yellow); tiles
// and keys on screen follow it at once.
class HighContrastToggle : public ZRToggle {
public:
    bool GetCurrentValue() override;
    void SetValue(bool isSelected) override;
};
