#include "services/ZRAlertView.h"

#include "platform/engine/GameObject.h"
#include "platform/os/AlertDialog.h"

namespace {

void Report(int32_t tag, int32_t clickedIndex) { ZRAlertView::AlertViewReturned().Raise(tag, clickedIndex); }

}  // namespace

ZRAlertView* ZRAlertView::Instance() {
    if (ZRAlertView* alive = sharedInstance_.Get()) {
        return alive;
    }
    engine::GameObject* object = engine::GameObject::Create("ZRAlertView");
    engine::GameObject::DontDestroyOnLoad(object);
    ZRAlertView* created = object->AddComponent<ZRAlertView>();
    sharedInstance_ = created;
    return created;
}

engine::Event<int32_t, int32_t>& ZRAlertView::AlertViewReturned() {
    static engine::Event<int32_t, int32_t> event;
    return event;
}

void ZRAlertView::ShowAlertView(const std::string& title, const std::vector<std::string>& buttonTitles, int32_t tag) {
    AlertDialog::Request request;
    request.title = title;
    for (size_t i = 0; i < buttonTitles.size(); ++i) {
        request.buttons.push_back({static_cast<int32_t>(i), buttonTitles[i]});
    }
    AlertDialog::Show(std::move(request), [tag](int32_t code) { Report(tag, code); });
}

void ZRAlertView::ShowAlertView(const std::string& title, const std::string& message,
                                const std::string& negativeButtonTitle, const std::string& positiveButtonTitle,
                                int32_t tag) {
    AlertDialog::Request request;
    request.title = title;
    request.message = message;
    request.buttons = {{kNegativeButton, negativeButtonTitle}, {kPositiveButton, positiveButtonTitle}};
    AlertDialog::Show(std::move(request), [tag](int32_t code) { Report(tag, code); });
}

void ZRAlertView::OnDestroy() {
    if (sharedInstance_.Get() == this) {
        sharedInstance_ = nullptr;
    }
}
