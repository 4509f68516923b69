/*
 * Turns one SDL event at a time into calls on the application. Pointer, wheel, focus and window
 * events become Application calls, while key events are built into a KeyboardEvent and dispatched
 * straight on the stage. A key's code and its character are worked out separately from the same
 * SDL symbol, so a key can have a code and no character. Nothing is remembered here between
 * events.
 */
#include "platform/app/SdlInput.h"

#include "platform/app/Application.h"
#include "platform/display/KeyboardEvent.h"

namespace pf {

// Letters and function keys are mapped by their distance from the first of their run: SDLK_c gives
// 'A' + 2 = 67, SDLK_F5 gives 112 + 4 = 116. SDL's digit symbols are ASCII already and pass as
// they are.
uint32_t keyCodeOf(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint32_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint32_t>(sym);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<uint32_t>(112 + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        // Left and right modifiers share one code, as the two Enter keys do, so a listener cannot
        // tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return Keyboard::ALTERNATE;
        case SDLK_ESCAPE: return Keyboard::ESCAPE;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_AC_BACK: return Keyboard::BACK;
        // SDL sets bit 30 in the symbols of keys that have no character, so those without a case
        // come out as very large numbers, clear of the small codes above.
        default: return static_cast<uint32_t>(sym);
    }
}

uint32_t charCodeOf(SDL_Keycode sym, bool shift) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint32_t>(shift ? 'A' + (sym - SDLK_a) : sym);
    // Printable ASCII only: Backspace (8), Tab (9) and Delete (127) fall outside and give 0.
    if (sym >= 32 && sym < 127) return static_cast<uint32_t>(sym);
    if (sym == SDLK_RETURN) return 13;
    return 0;
}

void translateSdlEvent(Application& app, const SDL_Event& e) {
    // Mouse events carry no modifiers, so these are the keyboard's state at the time of handling.
    SDL_Keymod mod = SDL_GetModState();
    bool shift = (mod & KMOD_SHIFT) != 0, ctrl = (mod & KMOD_CTRL) != 0;
    switch (e.type) {
        case SDL_QUIT: app.quit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) app.pointerDown(e.button.x, e.button.y, shift, ctrl);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) app.pointerUp(e.button.x, e.button.y, shift, ctrl);
            break;
        case SDL_MOUSEMOTION: app.pointerMove(e.motion.x, e.motion.y, shift, ctrl); break;
        case SDL_MOUSEWHEEL: {
            // A "natural" scrolling setting flips the deltas; undo that so a notch means the same turn.
            const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
            app.wheel(flip * e.wheel.x, flip * e.wheel.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key event carries the modifiers of its own moment, which still hold if it waited
            // in the queue. Auto-repeat is not filtered, so a held key raises KEY_DOWN again and
            // again.
            SDL_Keymod km = static_cast<SDL_Keymod>(e.key.keysym.mod);
            KeyboardEvent key(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                              keyCodeOf(e.key.keysym.sym), charCodeOf(e.key.keysym.sym, (km & KMOD_SHIFT) != 0),
                              (km & KMOD_CTRL) != 0, (km & KMOD_ALT) != 0, (km & KMOD_SHIFT) != 0);
            app.stage().dispatchEvent(key);
            break;
        }
        // Inactive from before the move to the background until after the return, so the whole
        // transition counts as inactive.
        case SDL_APP_WILLENTERBACKGROUND: app.setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: app.setActive(true); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimizing a focused window can bring both events, so setActive may get the same
                // value twice in a row.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: app.setActive(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: app.setActive(true); break;
                // SDL sends this for sizes set by the program as well as by the user, so
                // windowResized also hears of the application's own changes.
                case SDL_WINDOWEVENT_SIZE_CHANGED: app.windowResized(e.window.data1, e.window.data2); break;
                // The window's pixels were lost (uncovered, shown again): draw them anew.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN: app.requestFrame(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace pf
