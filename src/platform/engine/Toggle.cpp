#include "platform/engine/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* group = group_.Get()) {
        group->Unregister(this);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(this);
    }
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) {
            group->ToggleTurnedOn(this);
        }
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    UpdateGraphic();
    if (on) {
        if (ToggleGroup* group = group_.Get()) {
            group->ToggleTurnedOn(this);
        }
    }
    if (notify) {
        onValueChanged.Raise(isOn_);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* graphic = graphic_.Get()) {
        graphic->SetEnabled(isOn_);
        RectTransform::MarkChanged();
    }
}

bool Toggle::AcceptsPointer() const { return interactable_ && EventSystem::GroupsAllowInteraction(GetGameObject()); }

void Toggle::PointerClicked(Vector2 /*screen*/) {
    const ToggleGroup* group = group_.Get();
    if (isOn_ && group && !group->AllowSwitchOff()) {
        return;
    }
    SetIsOn(!isOn_);
}

}  // namespace engine
