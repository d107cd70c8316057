#include "services/CheatUnlocker.h"

#include <algorithm>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"

namespace {

// 0 left/bottom, 1 centre, 2 right/top, -1 between the bands.
int Band(float at, float length) {
    if (at < 0.15f * length) {
        return 0;
    }
    if (at > 0.425f * length && at < 0.575f * length) {
        return 1;
    }
    if (at > 0.85f * length) {
        return 2;
    }
    return -1;
}

}  // namespace

ScreenSide CheatUnlocker::GetTapSide(engine::Vector2 position, float width, float height) {
    const int column = Band(position.x, width);
    const int row = Band(position.y, height);
    if (column < 0 || row < 0) {
        return ScreenSide::kNone;
    }
    // Rows count from the top in the region numbering.
    const int fromTop = 2 - row;
    return static_cast<ScreenSide>(fromTop * 3 + column);
}

void CheatUnlocker::Reset(bool active) {
    isActive = active;
    if (active) {
        currentIndex = 0;
        currentTapCount = 0;
    }
    isSeqMet = false;
}

void CheatUnlocker::Reset() {
    currentIndex = 0;
    currentTapCount = 0;
}

void CheatUnlocker::Awake() {
    if (dontDestroyOnLoad) {
        engine::GameObject::DontDestroyOnLoad(&GetGameObject());
    }
}

void CheatUnlocker::OnEnable() { Reset(true); }

void CheatUnlocker::OnDisable() {
    isActive = false;
    isSeqMet = false;
    ClosePrompt();
}

void CheatUnlocker::OnDestroy() {
    isActive = false;
    isSeqMet = false;
    ClosePrompt();
}

void CheatUnlocker::Update() {
    if (!isActive || isSeqMet || !engine::Input::PointerDownThisFrame()) {
        return;
    }
    OnTap(engine::Input::PointerPosition());
}

void CheatUnlocker::OnTap(engine::Vector2 position) {
    const ScreenSide side = GetTapSide(position, engine::Screen::Width(), engine::Screen::Height());
    const bool pastEnd = currentIndex < 0 || currentIndex >= static_cast<int32_t>(unlockSeq.size());
    if (side == ScreenSide::kNone || pastEnd || side != unlockSeq[static_cast<size_t>(currentIndex)].side) {
        OnCheatFailed.Raise(kWrongSequence);
        Reset(true);
        return;
    }
    const TapControl& step = unlockSeq[static_cast<size_t>(currentIndex)];
    if (currentTapCount < step.tapCount) {
        ++currentTapCount;
    }
    if (currentTapCount >= step.tapCount) {
        ++currentIndex;
        currentTapCount = 0;
    }
    if (currentIndex == static_cast<int32_t>(unlockSeq.size())) {
        OpenPasswordPrompt();
    }
}

void CheatUnlocker::OpenPasswordPrompt() {
    if (OnCheatSuccess.HandlerCount() == 0 && OnCheatSuccessWithPassword.HandlerCount() == 0) {
        return;
    }
    if (AllPasswords.empty()) {
        Reset(true);  // no password could ever open it
        return;
    }
    isSeqMet = true;
    engine::GameObject* prompt = engine::Resources::Instantiate(kPasswordCanvas, nullptr);
    engine::GameObject* cancel = prompt ? prompt->Find("Background/CancelButton") : nullptr;
    engine::GameObject* ok = prompt ? prompt->Find("Background/OkButton") : nullptr;
    engine::GameObject* field = prompt ? prompt->Find("Background/PasswordInputField") : nullptr;
    if (!cancel || !ok || !field || !cancel->GetComponent<engine::Button>() || !ok->GetComponent<engine::Button>() ||
        !field->GetComponent<engine::InputField>()) {
        engine::Log::Error(std::string("The password prompt \"") + kPasswordCanvas +
                           "\" needs Background/CancelButton, Background/OkButton and Background/PasswordInputField");
        if (prompt) {
            engine::GameObject::Destroy(prompt);
        }
        Reset(true);
        return;
    }
    prompt_ = prompt;
    passwordField_ = field->GetComponent<engine::InputField>();
    passwordField_->SetMasked(true);
    promptButtons_.push_back(cancel->GetComponent<engine::Button>()->onClick.Subscribe([this] { OnCancelPressed(); }));
    promptButtons_.push_back(ok->GetComponent<engine::Button>()->onClick.Subscribe([this] { OnOkPressed(); }));
    passwordField_->ActivateInputField();
}

void CheatUnlocker::ClosePrompt() {
    promptButtons_.clear();
    if (engine::GameObject* prompt = prompt_.Get()) {
        engine::GameObject::Destroy(prompt);
    }
    prompt_ = nullptr;
    passwordField_ = nullptr;
}

void CheatUnlocker::OnCancelPressed() {
    ClosePrompt();
    Reset(true);
}

void CheatUnlocker::OnOkPressed() {
    const std::string typed = passwordField_ ? passwordField_->GetText() : std::string();
    if (typed.empty() || std::find(AllPasswords.begin(), AllPasswords.end(), typed) == AllPasswords.end()) {
        OnCheatFailed.Raise(kWrongPassword);
        return;
    }
    ClosePrompt();
    Reset(true);
    OnCheatSuccess.Raise();
    OnCheatSuccessWithPassword.Raise(typed);
}
