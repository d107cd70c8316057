#pragma once
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UiTestSupport.h"

namespace ui_test {

// A popup that writes down its hooks, and lets a test reach the protected operations.
class TracingPopup : public Popup {
public:
    std::vector<std::string>* trace = nullptr;

    using Popup::DestroyWithoutAnim;
    using Popup::Hide;
    using Popup::Reveal;
    using Popup::RootButton;

protected:
    void OnShowComplete() override { Note("shown"); }
    void OnHideStart() override { Note("hide start"); }
    void OnHideComplete() override {
        Popup::OnHideComplete();
        Note("hidden");
    }
    void OnDismissed() override { Note("dismissed"); }
    void OnDestroy() override {
        Note("destroyed");
        Popup::OnDestroy();
    }

private:
    void Note(const char* what) {
        if (trace) {
            trace->push_back(PopupName() + " " + what);
        }
    }
};

// A scene with a popups parent and the manager, and popup templates: "A" and "B" (counting),
// "Quiet" (does not hide other items), "Bare" (no animated parts). Each has a dim background at
// 0.6 opacity, a root button and a panel scaled 0.8 in the template.
class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"A", "B"}) {
            RegisterPopup(name, true, true);
        }
        RegisterPopup("Quiet", false, true);
        RegisterPopup("Bare", true, false);
        engine::GameObject* parent = engine::GameObject::Create("PopupsParent");
        manager = parent->AddComponent<PopupManager>();
        manager->popupsParent = parent;
        Step();
    }

    void RegisterPopup(const std::string& name, bool hidesOthers, bool withParts) {
        engine::Resources::Register("Popups/" + name, [this, hidesOthers, withParts](engine::GameObject& root) {
            root.AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.2f, 0.6f});
            root.AddComponent<engine::Button>();
            auto* popup = root.AddComponent<TracingPopup>();
            popup->trace = &trace;
            popup->shouldHideOtherItems = hidesOthers;
            engine::GameObject* panel = engine::GameObject::Create("Panel", &root);
            panel->Transform().SetLocalScale({0.8f, 0.8f, 0.8f});
            if (withParts) {
                popup->transformsToAnimate.emplace_back(panel);
            }
        });
    }

    TracingPopup* Show(const std::string& name, Popup::DismissAction dismiss = nullptr) {
        return static_cast<TracingPopup*>(manager->ShowPopup(name, std::move(dismiss)));
    }

    // Long enough for any popup animation to finish.
    void Settle() { Step(90); }

    PopupManager* manager = nullptr;
    std::vector<std::string> trace;
};

}  // namespace ui_test
