#include "platform/sdl/SdlEvents.h"

#include "platform/engine/Application.h"
#include "platform/engine/Idle.h"
#include "platform/engine/Input.h"

namespace sdl {
namespace {

using engine::Input;
using engine::Vector2;

// Pointer ids: 0 the mouse, 1 and up the fingers.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger % 1000); }

Vector2 FromWindow(const Letterbox& box, float x, float y, int windowWidth, int windowHeight) {
    const float sx = windowWidth > 0 ? static_cast<float>(box.pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(box.pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    return box.ToReference({x * sx, y * sy});
}

Vector2 FromFinger(const Letterbox& box, float nx, float ny) {
    return box.ToReference({nx * static_cast<float>(box.pixelWidth), ny * static_cast<float>(box.pixelHeight)});
}

void ForwardWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine::Application::SetFocused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine::Application::SetFocused(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        engine::Application::SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        engine::Application::SetPaused(false);
        break;
    default:
        break;
    }
}

}  // namespace

std::string KeyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_AC_BACK:
        return "Back";
    case SDLK_KP_ENTER:
        return "Return";
    default:
        return Input::CanonicalKeyName(SDL_GetKeyName(key));
    }
}

void ForwardEvent(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight) {
    engine::Idle::Wake();  // any event from the system wakes a sleeping game
    switch (event.type) {
    case SDL_QUIT:
        engine::Application::Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine::Application::SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine::Application::SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        ForwardWindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;  // touches come as finger events
        }
        const Vector2 p = FromWindow(box, static_cast<float>(event.button.x), static_cast<float>(event.button.y), windowWidth, windowHeight);
        event.type == SDL_MOUSEBUTTONDOWN ? Input::QueuePointerDown(p, 0) : Input::QueuePointerUp(p, 0);
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::QueuePointerMove(FromWindow(box, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), windowWidth, windowHeight), 0);
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
        Input::QueueWheel(FromWindow(box, static_cast<float>(mx), static_cast<float>(my), windowWidth, windowHeight),
                          {event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        break;
    }
    case SDL_FINGERDOWN:
        Input::QueuePointerDown(FromFinger(box, event.tfinger.x, event.tfinger.y), FingerPointer(event.tfinger.fingerId));
        break;
    case SDL_FINGERMOTION:
        Input::QueuePointerMove(FromFinger(box, event.tfinger.x, event.tfinger.y), FingerPointer(event.tfinger.fingerId));
        break;
    case SDL_FINGERUP:
        Input::QueuePointerUp(FromFinger(box, event.tfinger.x, event.tfinger.y), FingerPointer(event.tfinger.fingerId));
        break;
    case SDL_KEYDOWN:
        // Held keys repeat only for deleting; a held Escape must not close popup after popup.
        if (!event.key.repeat || event.key.keysym.sym == SDLK_BACKSPACE) {
            Input::QueueKeyDown(KeyName(event.key.keysym.sym));
        }
        break;
    case SDL_KEYUP:
        Input::QueueKeyUp(KeyName(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        Input::QueueText(event.text.text);
        break;
    default:
        break;
    }
}

}  // namespace sdl
