#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"

// The gameplay background: one of eight looks, chosen by the map section of the level played
// (maps 1, 9, 17... share look 1).
class GamePlayBackgroundController : public engine::Component {
public:
    static constexpr int kLooks = 8;

    struct BackgroundData {
        int mapNumber = 0;  // 1 to 8
        std::string backgroundSprite;
        std::string animatedPartTemplate;  // resource path of a decoration; empty for none
        std::string foregroundSprite;      // empty for none
    };

    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::GameObject> animatedPartParent;
    engine::Ref<engine::Image> foregroundImage;  // hidden by default
    std::vector<BackgroundData> data;

    // The look (1 to 8) of a map number.
    static int LookOfMap(int mapNumber);
    // Applies the look of a map; nothing changes when no entry has it.
    void ApplyMap(int mapNumber);

protected:
    void Start() override;
};
