#include "ui/LevelFailPopup.h"

#include "data/AccentsData.h"
#include "data/LevelManager.h"

void LevelFailPopup::Start() {
    LevelEndPopup::Start();
    engine::Text* word = correctWordText.Get();
    LevelManager* levels = LevelManager::Instance();
    if (!word || !levels) {
        return;
    }
    word->SetText(AccentsData::ToUpper(levels->WordToGuess()));
}
