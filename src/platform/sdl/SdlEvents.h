#pragma once
#include <SDL.h>

#include <string>

#include "platform/sdl/Letterbox.h"

namespace sdl {

// Hands one SDL event to the engine: pointers (mouse and touch, in reference units), keys, typed
// text, focus, pause and quit. `windowWidth`/`windowHeight` are the window's size in screen
// coordinates, against which mouse positions are given; the letterbox is in drawable pixels.
void ForwardEvent(const SDL_Event& event, const Letterbox& box, int windowWidth, int windowHeight);

// The engine's name for an SDL key ("a", "Return", "BackSpace", "Escape", "Back"...).
std::string KeyName(SDL_Keycode key);

}  // namespace sdl
