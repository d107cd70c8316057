#pragma once
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/LevelEndPopup.h"

// Opened when the last guess has failed: shows the word that was hidden.
class LevelFailPopup : public LevelEndPopup {
public:
    engine::Ref<engine::Text> correctWordText;

protected:
    void Start() override;
};
