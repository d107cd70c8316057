#include "app/templates/ButtonBinding.h"
#include "app/templates/PopupTemplateKit.h"
#include "platform/engine/ContentRegistry.h"
#include "platform/engine/Resources.h"
#include "ui/MessagePopup.h"

namespace {

// A title, a message and an OK button; PopupManager::ShowMessagePopup fills in the texts.
void BuildMessagePopup(engine::GameObject& root) {
    auto* popup = root.AddComponent<MessagePopup>();
    PopupTemplateKit::Options options;
    options.panelHeight = 760.0f;
    const PopupTemplateKit::Parts parts = PopupTemplateKit::Build(root, *popup, options);

    popup->titleTexts = {engine::Ref<engine::Text>(parts.title)};
    popup->messageText = PopupTemplateKit::AddMessage(*parts.body, "Message", "");
    engine::Button* ok = PopupTemplateKit::AddButton(*parts.footer, "OkButton", PopupTemplateKit::ButtonStyle::kPrimary,
                                                     PopupTemplateKit::Term("Ok_Title"));
    ButtonBinding::Bind(*ok, *popup, &Popup::OnClosePressed);
}

const bool kRegistered =
    engine::ContentRegistry::Add([] { engine::Resources::Register("Popups/MessagePopup", BuildMessagePopup); });

}  // namespace
