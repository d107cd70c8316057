#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

// The level-complete popup's account of the win: the stars the map will show, a word of praise
// and the guesses used, read from the level's record.
class LevelCompleteSummary : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> stars;  // left to right
    engine::Ref<engine::Text> praiseText;
    engine::Ref<engine::Text> guessesText;
    std::string filledStar = "star_filled";
    std::string emptyStar = "star_empty";

    // The stars of a win in `guesses` (1 to 3); 0 for no win.
    static int StarsForGuesses(int guesses);

protected:
    void Start() override;
};
