#include "play/GamePlayBackgroundController.h"

#include "data/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

int GamePlayBackgroundController::LookOfMap(int mapNumber) {
    const int look = mapNumber % kLooks;
    return look == 0 ? kLooks : look;
}

void GamePlayBackgroundController::Start() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        return;
    }
    ApplyMap(LevelManager::GetMapNumber(levels->CurrentLevel()));
}

void GamePlayBackgroundController::ApplyMap(int mapNumber) {
    const int look = LookOfMap(mapNumber);
    const BackgroundData* entry = nullptr;
    for (const BackgroundData& d : data) {
        if (d.mapNumber == look) {
            entry = &d;
            break;
        }
    }
    if (!entry) {
        return;
    }
    if (backgroundImage) {
        backgroundImage->SetSprite(entry->backgroundSprite);
    }
    if (!entry->animatedPartTemplate.empty() && animatedPartParent) {
        if (engine::GameObject* part = engine::Resources::Instantiate(entry->animatedPartTemplate, animatedPartParent.Get())) {
            part->SetAsFirstSibling();
        }
        return;
    }
    if (!entry->foregroundSprite.empty() && foregroundImage) {
        foregroundImage->SetSprite(entry->foregroundSprite);
        foregroundImage->GetGameObject().SetActive(true);
    }
}
