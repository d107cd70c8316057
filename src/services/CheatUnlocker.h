#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "services/ScreenSide.h"
#include "services/TapControl.h"

namespace engine {
class InputField;
}

// Watches taps for the testers' tap sequence (unlockSeq, from the build settings) and then asks
// for a password in the prompt "PasswordCanvas". A wrong tap starts over; a correct password
// raises OnCheatSuccess and OnCheatSuccessWithPassword. With no sequence or no passwords
// configured the prompt never opens.
class CheatUnlocker : public engine::Component {
public:
    static constexpr const char* kPasswordCanvas = "PasswordCanvas";
    static constexpr const char* kWrongSequence = "Wrong Sequence. Try again.";
    static constexpr const char* kWrongPassword = "Wrong Password.";

    engine::Event<> OnCheatSuccess;
    engine::Event<const std::string&> OnCheatSuccessWithPassword;
    engine::Event<const std::string&> OnCheatFailed;
    std::vector<TapControl> unlockSeq;
    bool isActive = false;
    int32_t currentIndex = 0;
    int32_t currentTapCount = 0;
    bool isSeqMet = false;
    std::vector<std::string> AllPasswords;
    bool dontDestroyOnLoad = false;  // set by the scene: the console lives for the whole run

    void Reset(bool active);
    void Reset();

    // The region of a tap at `position` on a screen `width` x `height` (origin bottom-left).
    // Every bound is strict: a tap exactly on one is in no region.
    static ScreenSide GetTapSide(engine::Vector2 position, float width, float height);

    // The open prompt, or null.
    engine::GameObject* Prompt() const { return prompt_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnTap(engine::Vector2 position);
    void OpenPasswordPrompt();
    void ClosePrompt();
    void OnOkPressed();
    void OnCancelPressed();

    engine::Ref<engine::GameObject> prompt_;
    engine::Ref<engine::InputField> passwordField_;
    std::vector<engine::Subscription> promptButtons_;
};
