#pragma once
#include <string>

#include "ui/ZRText.h"

// Shows the best winning streak.
class BestStreakText : public ZRText {
public:
    std::string GetText() override;
};
