#include "app/templates/LetterPieceTemplate.h"

#include "app/templates/GameplayUiKit.h"
#include "platform/engine/Button.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/l10n/LocalizationManager.h"
#include "core/ColorSettings.h"
#include "play/LetterPiece.h"

using namespace gameplay_ui;
using letter_piece_template::kTileSize;

namespace {

// The art is drawn for 180-unit tiles.
constexpr float kArtScale = kTileSize / 180.0f;
// The face is drawn a little above centre, over its lip: the letter sits there too.
constexpr float kLetterLift = 6.0f * kArtScale;
constexpr float kEffectSize = 240.0f * kArtScale;
constexpr float kTutorialButtonSize = 58.0f;

engine::Text* AddLayer(engine::GameObject* face, const std::string& name, engine::Vector2 offset) {
    const ColorSettings::Look& look = ColorSettings::GetLook();
    engine::GameObject* layer = Fill(name, face);
    // The letter's box is the face: the tile less its lip.
    layer->Transform().SetOffsetMin({offset.x, offset.y + 2.0f * kLetterLift});
    layer->Transform().SetOffsetMax({offset.x, offset.y});
    const int size = static_cast<int>(static_cast<float>(look.tileFontSize) * kArtScale + 0.5f);
    return AddText(*layer, "", size);
}

engine::GameObject* AddEffect(engine::GameObject& root, const std::string& name, const std::string& sprite) {
    engine::GameObject* effect = Child(name, &root, {kEffectSize, kEffectSize});
    AddImage(*effect, sprite, false, false);
    effect->SetActive(false);
    return effect;
}

void BuildLetterPiece(engine::GameObject& root) {
    const ColorSettings::Look& look = ColorSettings::GetLook();
    const bool highContrast = ColorSettings::IsHighContrast();
    root.Transform().SetSizeDelta({kTileSize, kTileSize});
    AddImage(root, look.tileSlotSprite);
    root.AddComponent<engine::Button>();
    auto* piece = root.AddComponent<LetterPiece>();

    engine::GameObject* face = Fill("Face", &root);
    piece->revealImage = AddImage(*face, "tile_typed", false, false);
    engine::GameObject* anim = Fill("AnimImage", face);
    piece->animImage = AddImage(*anim, "tile_typed", false, false);
    anim->SetActive(false);

    piece->layer1 = AddLayer(face, "Layer1", look.textShadowOffset);
    piece->layer1->SetColor(look.textShadowColor);
    piece->layer2 = AddLayer(face, "Layer2", {0.0f, 0.0f});
    piece->layer2->SetOutlineEnabled(true);
    piece->layer2->SetOutlineWidth(look.textOutlineWidth);
    piece->layer3 = AddLayer(face, "Layer3", {0.0f, 0.0f});
    face->SetActive(false);

    piece->revealEffect = AddEffect(root, "RevealEffect", "tile_reveal_effect");
    piece->incorrectPositionEffect = AddEffect(root, "IncorrectPositionEffect", ColorSettings::EffectSprite(false, highContrast));
    piece->correctPositionEffect = AddEffect(root, "CorrectPositionEffect", ColorSettings::EffectSprite(true, highContrast));

    // The "?" stands on the middle of the tile's top edge, clear of the letter and of the rounded
    // corners; a tap on its upper half is a tap on the tile too.
    const float top = kTileSize * 0.5f + kTutorialButtonSize * 0.08f;
    engine::GameObject* tutorial = Child("TutorialButton", &root, {kTutorialButtonSize, kTutorialButtonSize}, {0.0f, top});
    piece->tutorialButtonImage = AddImage(*tutorial, "button_round", false, true);
    engine::GameObject* icon = Fill("Icon", tutorial, kTutorialButtonSize * 0.18f);
    AddImage(*icon, "how_to_play", false, false);
    tutorial->SetActive(false);

    piece->normalColorsData = ColorSettings::TileColors(false);
    piece->highContrastColorsData = ColorSettings::TileColors(true);
    piece->colorsData = ColorSettings::TileColors(highContrast);
    if (const ColorData* data = FindColorData(piece->colorsData, LetterState::kDefault)) {
        piece->layer2->SetOutlineColor(data->strokeColor);
    }
    for (const l10n::Language& language : l10n::LocalizationManager::Languages()) {
        piece->fontsData.push_back({language.code, l10n::LocalizationManager::FontFor(language.code)});
    }
}

const bool kRegistered = engine::ContentRegistry::Add([] {
    engine::Resources::Register(letter_piece_template::LETTER_PIECE_TEMPLATE, BuildLetterPiece);
});

}  // namespace
