#pragma once
// Platform-neutral input events: what the window reports between frames, for the shell to
// turn into the process-wide input state and the command flags.

#include <cstdint>

namespace platform {

// The keys the player and the editor use. Letters and digits are contiguous so that
// KeyA + n is the n-th letter.
enum class Key : int {
    None = 0,
    Escape,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    PageUp, PageDown, Home, End, Insert, Delete,
    Plus,   // main keyboard '+' or '=' key, and keypad '+'
    Minus,  // main keyboard '-' and keypad '-'
    Enter,  // Return and keypad Enter
    Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    MouseLeft, MouseMiddle, MouseRight,
};

// Button and modifier bits of InputEvent::buttons, laid out as the classic mouse key-state
// word so that the shell can keep it as is.
inline constexpr int kButtonLeft = 0x0001;
inline constexpr int kButtonRight = 0x0002;
inline constexpr int kModShift = 0x0004;
inline constexpr int kModCtrl = 0x0008;
inline constexpr int kButtonMiddle = 0x0010;

enum class EventType : int {
    None = 0,
    Quit,        // window closed or the session asked to end
    KeyDown,     // key; repeat is set for auto-repeat presses
    KeyUp,
    MouseMove,   // x, y, buttons
    MouseDown,   // key is MouseLeft/MouseMiddle/MouseRight; x, y, buttons after the change
    MouseUp,
};

struct InputEvent {
    EventType type = EventType::None;
    Key key = Key::None;
    bool repeat = false;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    // Mouse position in screen pixels (the persistent screen buffer, not the window). Not
    // clamped: a position in the borders around the scaled screen maps outside 0..w-1 / 0..h-1.
    int x = 0;
    int y = 0;
    // kButton* and kMod* bits held at the time of the event.
    int buttons = 0;
};

}  // namespace platform
