#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The system's alert dialog: a title, a message and a row of buttons, each with the code it
// answers. The answer arrives on the main thread in a later frame, as a phone's dialog plug-in
// calls back. On desktop the dialog is an SDL message box (modal: the game waits while it is
// open); where there is no window system (headless runs) the dialog is logged and answered as
// dismissed. Tests and tools install the scripted backend and answer by hand.
class AlertDialog {
public:
    struct Button {
        int32_t code = 0;
        std::string text;
    };
    struct Request {
        std::string title;
        std::string message;
        std::vector<Button> buttons;  // left to right; the last one is the default
    };
    // Closed without a button (window closed, Escape with no cancel button, no window system).
    static constexpr int32_t kDismissed = -3;

    using AnswerCallback = std::function<void(int32_t code)>;
    using Backend = std::function<void(const Request& request, AnswerCallback answer)>;

    static void Show(Request request, AnswerCallback answer);
    // Replaces the SDL message boxes; an empty backend puts them back.
    static void SetBackend(Backend backend);

    // Keeps each request until Answer is called: for tests and tools.
    static void UseScriptedAnswers();
    static std::vector<Request> PendingRequests();
    // Answers the oldest pending request with `code`; false when none is pending.
    static bool Answer(int32_t code);

    // Back to SDL message boxes with nothing pending.
    static void Reset();
};
