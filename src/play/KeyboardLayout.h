#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "play/KeyboardLetter.h"

// Sizes and spaces the keys for the current language. The keyboard object is a vertical layout
// of rows, each row a horizontal layout of keys.
class KeyboardLayout : public engine::Component {
public:
    struct LetterSizeData {
        std::string languageCode;
        float scale = 1.0f;
        float ySpacing = 0.0f;
        float xSpacing = 0.0f;
    };

    std::vector<engine::Ref<KeyboardLetter>> letters;
    float defaultScale = 1.0f;
    float defaultYSpacing = 0.0f;
    float defaultXSpacing = 0.0f;
    std::vector<LetterSizeData> sizesData;

    // The sizes for a language, or the defaults when it has no row.
    LetterSizeData SizesFor(const std::string& languageCode) const;

protected:
    void Start() override;
};
