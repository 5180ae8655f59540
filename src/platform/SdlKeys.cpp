/*
 * Maps SDL key codes onto the platform Key enum: letters, digits and function keys by range
 * offset, the rest by a switch, anything else to Key::None.
 */
#include "platform/SdlKeys.h"

#include <SDL.h>

namespace platform {

Key KeyFromSdlKeycode(std::int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // SDLK_a to SDLK_z are consecutive lowercase codes, so the offset picks the letter: 'c' is
        // SDLK_a + 2, giving Key::A + 2, Key::C.
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (keycode - SDLK_0));
    }
    // F1 to F12 are contiguous both in SDL and in the enum, so the same offset mapping applies.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    }
    switch (keycode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_DELETE: return Key::Delete;
        // '+' sits on the '=' key of many layouts.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        default: return Key::None;
    }
}

}  // namespace platform
