#include "platform/engine/Input.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

enum class Kind { kPointerDown, kPointerMove, kPointerUp, kWheel, kKeyDown, kKeyUp, kText };

struct Queued {
    Kind kind;
    Vector2 position;
    Vector2 delta;
    int pointerId = 0;
    std::string text;
};

struct State {
    std::vector<Queued> queue;
    std::map<std::string, int32_t, std::less<>> keyDownFrame;
    std::map<std::string, bool, std::less<>> held;
    int32_t pointerDownFrame = -1;
    int pointersHeld = 0;
    Vector2 pointer;
    Event<const std::string&> keyDown;
    Event<const std::string&> textInput;
    Event<> backKey;
    Event<Vector2> pointerDown;
    Event<Vector2> pointerUp;
    Event<Vector2> pointerMove;
};

State& S() {
    static State state;
    return state;
}

struct Alias {
    const char* name;
    const char* canonical;
};
constexpr std::array kAliases{
    Alias{"return", "Return"},   Alias{"enter", "Return"},    Alias{"kp enter", "Return"},
    Alias{"backspace", "BackSpace"}, Alias{"escape", "Escape"}, Alias{"esc", "Escape"},
    Alias{"back", "Back"},       Alias{"ac back", "Back"},    Alias{"tab", "Tab"},
    Alias{"space", "Space"},     Alias{"delete", "Delete"},   Alias{"left", "Left"},
    Alias{"right", "Right"},     Alias{"up", "Up"},           Alias{"down", "Down"},
    Alias{"home", "Home"},       Alias{"end", "End"},
};

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The single code point of `s` in lower case, or empty when `s` is not one code point.
std::string LowerSingleCodePoint(std::string_view s) {
    utf8proc_int32_t cp = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
    const utf8proc_ssize_t used = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(s.size()), &cp);
    if (used <= 0 || static_cast<size_t>(used) != s.size()) {
        return {};
    }
    utf8proc_uint8_t out[4];
    const utf8proc_ssize_t n = utf8proc_encode_char(utf8proc_tolower(cp), out);
    return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
}

void Push(Queued q) {
    Idle::Wake();
    S().queue.push_back(std::move(q));
}

void DispatchKeyDown(const std::string& key) {
    S().keyDownFrame[key] = Time::FrameCount();
    S().held[key] = true;
    S().keyDown.Raise(key);
    EventSystem::KeyDown(key);
    if (Input::IsBackKey(key)) {
        S().backKey.Raise();
    }
}

void Dispatch(const Queued& q) {
    switch (q.kind) {
    case Kind::kPointerDown:
        S().pointer = q.position;
        S().pointerDownFrame = Time::FrameCount();
        ++S().pointersHeld;
        S().pointerDown.Raise(q.position);
        EventSystem::PointerDown(q.position, q.pointerId);
        break;
    case Kind::kPointerMove:
        S().pointer = q.position;
        S().pointerMove.Raise(q.position);
        EventSystem::PointerMove(q.position, q.pointerId);
        break;
    case Kind::kPointerUp:
        S().pointer = q.position;
        S().pointersHeld = std::max(0, S().pointersHeld - 1);
        S().pointerUp.Raise(q.position);
        EventSystem::PointerUp(q.position, q.pointerId);
        break;
    case Kind::kWheel:
        EventSystem::Wheel(q.position, q.delta);
        break;
    case Kind::kKeyDown:
        DispatchKeyDown(q.text);
        break;
    case Kind::kKeyUp:
        S().held[q.text] = false;
        break;
    case Kind::kText:
        S().textInput.Raise(q.text);
        EventSystem::Text(q.text);
        break;
    }
}

}  // namespace

void Input::QueuePointerDown(Vector2 screen, int pointerId) { Push({Kind::kPointerDown, screen, {}, pointerId, {}}); }
void Input::QueuePointerMove(Vector2 screen, int pointerId) { Push({Kind::kPointerMove, screen, {}, pointerId, {}}); }
void Input::QueuePointerUp(Vector2 screen, int pointerId) { Push({Kind::kPointerUp, screen, {}, pointerId, {}}); }
void Input::QueueWheel(Vector2 screen, Vector2 delta) { Push({Kind::kWheel, screen, delta, 0, {}}); }
void Input::QueueKeyDown(std::string_view key) { Push({Kind::kKeyDown, {}, {}, 0, CanonicalKeyName(key)}); }
void Input::QueueKeyUp(std::string_view key) { Push({Kind::kKeyUp, {}, {}, 0, CanonicalKeyName(key)}); }
void Input::QueueText(std::string text) {
    if (!text.empty()) {
        Push({Kind::kText, {}, {}, 0, std::move(text)});
    }
}
void Input::QueueTap(Vector2 screen, int pointerId) {
    QueuePointerDown(screen, pointerId);
    QueuePointerUp(screen, pointerId);
}
bool Input::HasQueued() { return !S().queue.empty(); }

void Input::DispatchQueued() {
    // Handlers may queue more input (rare); that waits for the next frame.
    std::vector<Queued> batch;
    batch.swap(S().queue);
    for (const Queued& q : batch) {
        Dispatch(q);
    }
}

bool Input::GetKeyDown(std::string_view key) {
    const auto found = S().keyDownFrame.find(CanonicalKeyName(key));
    return found != S().keyDownFrame.end() && found->second == Time::FrameCount();
}

bool Input::GetKey(std::string_view key) {
    const auto found = S().held.find(CanonicalKeyName(key));
    return found != S().held.end() && found->second;
}

bool Input::BackKeyDown() { return GetKeyDown("Escape") || GetKeyDown("Back"); }
bool Input::PointerDownThisFrame() { return S().pointerDownFrame == Time::FrameCount(); }
bool Input::PointerHeld() { return S().pointersHeld > 0; }
Vector2 Input::PointerPosition() { return S().pointer; }

Event<const std::string&>& Input::OnKeyDown() { return S().keyDown; }
Event<const std::string&>& Input::OnTextInput() { return S().textInput; }
Event<>& Input::OnBackKey() { return S().backKey; }
Event<Vector2>& Input::OnPointerDown() { return S().pointerDown; }
Event<Vector2>& Input::OnPointerUp() { return S().pointerUp; }
Event<Vector2>& Input::OnPointerMove() { return S().pointerMove; }

std::string Input::CanonicalKeyName(std::string_view name) {
    const std::string lower = AsciiLower(name);
    for (const Alias& a : kAliases) {
        if (lower == a.name) {
            return a.canonical;
        }
    }
    if (std::string single = LowerSingleCodePoint(name); !single.empty()) {
        return single;
    }
    return std::string(name);
}

bool Input::IsBackKey(std::string_view key) {
    const std::string k = CanonicalKeyName(key);
    return k == "Escape" || k == "Back";
}

void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.keyDownFrame.clear();
    s.held.clear();
    s.pointerDownFrame = -1;
    s.pointersHeld = 0;
    s.pointer = {};
    s.keyDown.Clear();
    s.textInput.Clear();
    s.backKey.Clear();
    s.pointerDown.Clear();
    s.pointerUp.Clear();
    s.pointerMove.Clear();
    EventSystem::Reset();
}

}  // namespace engine
