#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"

// The cheat console's small input prompt (the template "CheatEnterTextCanvas"). OK hands the text
// to the callback and closes the prompt, unless the callback refuses it (returns false) or, for a
// number pad, the text is not a whole number: then nothing runs and the prompt stays open.
class CheatEnterTextCanvas : public engine::Component {
public:
    static constexpr const char* kTemplate = "CheatEnterTextCanvas";
    using Callback = std::function<bool(const std::string& text)>;

    engine::Ref<engine::InputField> inputField;
    Callback CompletionCallback;

    // A new prompt from the template; null (logged) when it cannot be made.
    static CheatEnterTextCanvas* Create();

    void Init(const std::string& placeHolderText, engine::InputField::KeyboardType keyboardType, Callback callback);
    void OnOkayPressed();
    void OnCancelPressed();

    // A whole number in 32 bits, with an optional sign and surrounding spaces.
    static std::optional<int32_t> ParseWholeNumber(const std::string& text);

protected:
    void OnDestroy() override;

private:
    engine::InputField::KeyboardType keyboardType_ = engine::InputField::KeyboardType::kDefault;
};
