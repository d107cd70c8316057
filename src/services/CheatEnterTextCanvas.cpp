#include "services/CheatEnterTextCanvas.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

CheatEnterTextCanvas* CheatEnterTextCanvas::Create() {
    engine::GameObject* object = engine::Resources::Instantiate(kTemplate, nullptr);
    CheatEnterTextCanvas* canvas = object ? object->GetComponent<CheatEnterTextCanvas>() : nullptr;
    if (canvas == nullptr) {
        engine::Log::Error(std::string("There is no prompt template \"") + kTemplate + "\" with a CheatEnterTextCanvas");
        if (object) {
            engine::GameObject::Destroy(object);
        }
    }
    return canvas;
}

void CheatEnterTextCanvas::Init(const std::string& placeHolderText, engine::InputField::KeyboardType keyboardType,
                                Callback callback) {
    keyboardType_ = keyboardType;
    CompletionCallback = std::move(callback);
    engine::InputField* field = inputField.Get();
    if (field == nullptr) {
        return;
    }
    field->SetKeyboardType(keyboardType);
    if (engine::Text* placeholder = field->Placeholder()) {
        placeholder->SetText(placeHolderText);
    }
    field->ActivateInputField();
}

std::optional<int32_t> CheatEnterTextCanvas::ParseWholeNumber(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    size_t digits = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
    if (digits == trimmed.size()) {
        return std::nullopt;
    }
    for (size_t i = digits; i < trimmed.size(); ++i) {
        if (trimmed[i] < '0' || trimmed[i] > '9') {
            return std::nullopt;
        }
    }
    errno = 0;
    const long long value = std::strtoll(trimmed.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

void CheatEnterTextCanvas::OnOkayPressed() {
    const std::string text = inputField ? inputField->GetText() : std::string();
    if (keyboardType_ == engine::InputField::KeyboardType::kNumberPad && !ParseWholeNumber(text)) {
        return;
    }
    if (CompletionCallback && !CompletionCallback(text)) {
        return;
    }
    engine::GameObject::Destroy(&GetGameObject());
}

void CheatEnterTextCanvas::OnCancelPressed() { engine::GameObject::Destroy(&GetGameObject()); }

void CheatEnterTextCanvas::OnDestroy() { CompletionCallback = {}; }
