#pragma once
// SDL's input as the application hears it: keys as the stage's keyboard events name them, and
// each SDL event turned into the application's pointer, keyboard, focus and window notices.
#include <SDL.h>

#include <cstdint>

namespace pf {

class Application;

// Desktop key codes: upper-case letters, digits, and the usual control keys.
uint32_t keyCodeOf(SDL_Keycode sym);
// The character a key types (0 for none).
uint32_t charCodeOf(SDL_Keycode sym, bool shift);
// Raises on the application what one SDL event means.
void translateSdlEvent(Application& app, const SDL_Event& event);

}  // namespace pf
