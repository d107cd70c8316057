#pragma once
#include <string>

#include "ui/ZRText.h"

// Shows the current winning streak.
class CurrentStreakText : public ZRText {
public:
    std::string GetText() override;
};
