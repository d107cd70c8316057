#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace app {

// Answers automation requests, one JSON object per line (docs/automation.md). Time moves only by
// "step" requests; taps, keys and text are queued as real input is and take effect in the next
// frame.
class AutomationDriver {
public:
    struct Hooks {
        // Saves the current frame as a PNG; returns an error text, empty on success. Fills the size.
        std::function<std::string(const std::string& file, int width, int& outWidth, int& outHeight)> screenshot;
        // Runs after the frames of a step request (the window draws then).
        std::function<void()> afterStep;
    };

    explicit AutomationDriver(Hooks hooks) : hooks_(std::move(hooks)) {}

    // One request line in, one response line out (without the newline).
    std::string HandleLine(const std::string& line);
    nlohmann::json Handle(const nlohmann::json& request);
    bool QuitRequested() const { return quit_; }

    // The active scene and every object of the loaded scenes, as the "tree" request answers.
    static nlohmann::json Tree();

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    nlohmann::json Step(const nlohmann::json& request);
    nlohmann::json Click(const nlohmann::json& request);
    nlohmann::json Tap(const nlohmann::json& request);
    nlohmann::json Pointer(const nlohmann::json& request);
    static std::optional<engine::Vector2> ScreenPoint(const nlohmann::json& request, std::string& error);
    nlohmann::json Key(const nlohmann::json& request);
    nlohmann::json TextInput(const nlohmann::json& request);
    nlohmann::json KeyValue(const nlohmann::json& request);
    nlohmann::json Screenshot(const nlohmann::json& request);

    Hooks hooks_;
    bool quit_ = false;
};

}  // namespace app
