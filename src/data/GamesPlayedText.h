#pragma once
#include <string>

#include "ui/ZRText.h"

// Shows the number of finished levels.
class GamesPlayedText : public ZRText {
public:
    std::string GetText() override;
};
