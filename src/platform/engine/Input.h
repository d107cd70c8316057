#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

// Keys, typed text and pointers as the game sees them, in reference units (y up). The platform
// (the SDL backend, the automation driver) queues raw events; the engine dispatches them inside
// the next frame, before Update, so handlers run in a frame like any other game code and
// "went down this frame" means the same thing to every component.
//
// Key names: a character key is its lower-case character ("a", "é", "1"); others are "Return",
// "BackSpace", "Escape", "Back" (the Android back key), "Tab", "Space", "Delete", "Left", "Right",
// "Up", "Down", "Home", "End". Escape and Back are both the back key.
class Input {
public:
    // --- Fed by the platform; each takes effect in the next frame.
    static void QueuePointerDown(Vector2 screen, int pointerId = 0);
    static void QueuePointerMove(Vector2 screen, int pointerId = 0);
    static void QueuePointerUp(Vector2 screen, int pointerId = 0);
    static void QueueWheel(Vector2 screen, Vector2 delta);
    static void QueueKeyDown(std::string_view key);
    static void QueueKeyUp(std::string_view key);
    static void QueueText(std::string text);
    // A press and a release at one point (a tap).
    static void QueueTap(Vector2 screen, int pointerId = 0);
    static bool HasQueued();

    // Engine use: runs the queued events (called by Engine::Step before Update).
    static void DispatchQueued();

    // --- Read by the game.
    static bool GetKeyDown(std::string_view key);  // went down in this frame
    static bool GetKey(std::string_view key);      // held now
    static bool BackKeyDown();                     // the back key went down in this frame
    static bool PointerDownThisFrame();
    static bool PointerHeld();
    static Vector2 PointerPosition();

    static Event<const std::string&>& OnKeyDown();
    static Event<const std::string&>& OnTextInput();
    static Event<>& OnBackKey();
    static Event<Vector2>& OnPointerDown();
    static Event<Vector2>& OnPointerUp();
    static Event<Vector2>& OnPointerMove();

    // "enter" -> "Return", "A" -> "a", "esc" -> "Escape"; unknown names stay as given.
    static std::string CanonicalKeyName(std::string_view name);
    static bool IsBackKey(std::string_view key);

    // Forgets queued events, held keys and subscribers (between tests).
    static void Reset();
};

}  // namespace engine
