#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/Popup.h"

// A popup with a title and a message, closed with its button or the back key.
class MessagePopup : public Popup {
public:
    std::vector<engine::Ref<engine::Text>> titleTexts;  // every one shows the title
    engine::Ref<engine::Text> messageText;

    void Init(const std::string& title, const std::string& description);
};
