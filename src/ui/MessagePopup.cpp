#include "ui/MessagePopup.h"

void MessagePopup::Init(const std::string& title, const std::string& description) {
    for (const auto& text : titleTexts) {
        if (engine::Text* t = text.Get()) {
            t->SetText(title);
        }
    }
    if (engine::Text* message = messageText.Get()) {
        message->SetText(description);
    }
}
