#include "platform/os/AlertDialog.h"

#include <SDL.h>

#include <deque>
#include <string_view>
#include <utility>

#include "platform/cloud/MainThreadQueue.h"
#include "platform/engine/Log.h"

namespace {

struct Pending {
    AlertDialog::Request request;
    AlertDialog::AnswerCallback answer;
};

struct State {
    AlertDialog::Backend backend;
    std::deque<Pending> pending;
};

State& S() {
    static State state;
    return state;
}

// Hands the answer back in a later frame, never inside the call that showed the dialog.
void AnswerLater(const AlertDialog::AnswerCallback& answer, int32_t code) {
    if (!answer) {
        return;
    }
    MainThreadQueue::Attach();
    MainThreadQueue::Post([answer, code] { answer(code); });
}

bool HasWindowSystem() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

std::string Describe(const AlertDialog::Request& request) {
    std::string text = "\"" + request.title + "\"";
    if (!request.message.empty()) {
        text += " \"" + request.message + "\"";
    }
    for (const auto& button : request.buttons) {
        text += " [" + button.text + "]";
    }
    return text;
}

void ShowWithSdl(const AlertDialog::Request& request, const AlertDialog::AnswerCallback& answer) {
    if (!HasWindowSystem()) {
        engine::Log::Info("Dialog (no window system to show it; dismissed): " + Describe(request));
        AnswerLater(answer, AlertDialog::kDismissed);
        return;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        SDL_MessageBoxButtonData button{};
        button.buttonid = static_cast<int>(i);
        button.text = request.buttons[i].text.c_str();
        if (i + 1 == request.buttons.size()) {
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        }
        if (i == 0) {
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        buttons.push_back(button);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = SDL_GetKeyboardFocus();
    data.title = request.title.c_str();
    data.message = request.message.empty() ? request.title.c_str() : request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        engine::Log::Warning(std::string("Dialog could not be shown (") + SDL_GetError() + "): " + Describe(request));
        AnswerLater(answer, AlertDialog::kDismissed);
        return;
    }
    const bool known = pressed >= 0 && static_cast<size_t>(pressed) < request.buttons.size();
    AnswerLater(answer, known ? request.buttons[static_cast<size_t>(pressed)].code : AlertDialog::kDismissed);
}

}  // namespace

void AlertDialog::Show(Request request, AnswerCallback answer) {
    if (S().backend) {
        S().backend(request, std::move(answer));
        return;
    }
    ShowWithSdl(request, answer);
}

void AlertDialog::SetBackend(Backend backend) { S().backend = std::move(backend); }

void AlertDialog::UseScriptedAnswers() {
    S().pending.clear();
    S().backend = [](const Request& request, AnswerCallback answer) { S().pending.push_back({request, std::move(answer)}); };
}

std::vector<AlertDialog::Request> AlertDialog::PendingRequests() {
    std::vector<Request> out;
    for (const auto& p : S().pending) {
        out.push_back(p.request);
    }
    return out;
}

bool AlertDialog::Answer(int32_t code) {
    if (S().pending.empty()) {
        return false;
    }
    Pending first = std::move(S().pending.front());
    S().pending.pop_front();
    AnswerLater(first.answer, code);
    return true;
}

void AlertDialog::Reset() {
    S().backend = {};
    S().pending.clear();
}
