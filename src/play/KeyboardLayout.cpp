#include "play/KeyboardLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/VerticalLayoutGroup.h"
#include "platform/l10n/LocalizationManager.h"

KeyboardLayout::LetterSizeData KeyboardLayout::SizesFor(const std::string& languageCode) const {
    for (const LetterSizeData& row : sizesData) {
        if (row.languageCode == languageCode) {
            return row;
        }
    }
    return {languageCode, defaultScale, defaultYSpacing, defaultXSpacing};
}

void KeyboardLayout::Start() {
    const LetterSizeData sizes = SizesFor(l10n::LocalizationManager::CurrentLanguageCode());
    if (auto* rows = GetComponent<engine::VerticalLayoutGroup>()) {
        rows->SetSpacing(sizes.ySpacing);
    }
    for (auto* row : GetGameObject().GetComponentsInChildren<engine::HorizontalLayoutGroup>(true)) {
        row->SetSpacing(sizes.xSpacing);
    }
    const engine::Vector3 scale(sizes.scale, sizes.scale, sizes.scale);
    for (const auto& key : letters) {
        if (key) {
            key->GetGameObject().Transform().SetLocalScale(scale);
        }
    }
}
