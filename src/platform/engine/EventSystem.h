#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Component;
class GameObject;

// A widget that takes presses, clicks and drags (sliders, toggles, input fields). Buttons and
// scroll views are handled by the event system directly.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool AcceptsPointer() const = 0;  // interactable here and in every canvas group above
    virtual void PointerPressed(Vector2 /*screen*/) {}
    virtual void PointerReleased(Vector2 /*screen*/) {}
    virtual void PointerClicked(Vector2 /*screen*/) {}
    // Drags go to the nearest widget that takes them; a widget that drags at once (a slider's
    // handle) starts on the press instead of after the pointer has moved a little.
    virtual bool TakesDrags() const { return false; }
    virtual bool DragsAtOnce() const { return false; }
    virtual void DragStarted(Vector2 /*screen*/) {}
    virtual void Dragged(Vector2 /*screen*/) {}
    virtual void DragEnded(Vector2 /*screen*/) {}
};

// A widget that takes typed text and keys while it is selected (input fields).
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;
    virtual void TextTyped(const std::string& text) = 0;
    virtual void KeyPressed(const std::string& key) = 0;
    virtual void Selected() = 0;
    virtual void Deselected() = 0;
};

// Routes pointers to widgets: the topmost raycast-target graphic under the pointer takes the
// press, and the nearest widget above it in the tree that handles presses gets it. Canvas groups
// that do not block raycasts let taps through; inactive objects and disabled graphics get nothing;
// a scroll view's viewport hides what lies outside it.
class EventSystem {
public:
    // The object of the topmost raycast-target graphic at a screen point, or null.
    static GameObject* Raycast(Vector2 screen);
    // The object of the widget that a press at the point would reach (interactable or not), or
    // null when the press would land on nothing that handles it.
    static GameObject* PressTargetAt(Vector2 screen);
    // Whether that widget would act on a tap now.
    static bool PressTargetInteractable(Vector2 screen);

    static void PointerDown(Vector2 screen, int pointerId);
    static void PointerMove(Vector2 screen, int pointerId);
    static void PointerUp(Vector2 screen, int pointerId);
    static void Wheel(Vector2 screen, Vector2 delta);
    static void KeyDown(const std::string& key);
    static void Text(const std::string& text);

    // The widget that takes the keyboard (a focused input field), or null.
    static Component* SelectedWidget();
    static void Select(Component* widget);
    static void Deselect();

    // Interactable flag of a widget combined with the canvas groups above it.
    static bool GroupsAllowInteraction(const GameObject& object);

    // Roots of the loaded scenes in drawing order: the active scene, then persistent objects.
    static std::vector<GameObject*> RootsInDrawOrder();

    // How far (reference units) a pressed pointer moves before it becomes a drag.
    static constexpr float kDragThreshold = 20.0f;

    static void Reset();
};

}  // namespace engine
