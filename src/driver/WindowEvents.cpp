/*
 * Turns the events polled from the video backend into the shared Input() state. Quit events and
 * Escape set quit, F1 sets grab, keys in kBindings set their command flags in Messages, and mouse
 * events update the position and buttons. Flags are only raised here; nothing in this file clears
 * them.
 */
#include "driver/WindowEvents.h"

#include "shell/Input.h"
#include "driver/Backends.h"

namespace {

using platform::EventType;
using platform::Key;

struct KeyBinding {
    Key key;
    bool ctrl;
    wCommand command;
};

// Escape and F1 are handled apart (quit and screenshot); these raise command flags.
constexpr KeyBinding kBindings[] = {
    {Key::F2, false, EDIT_MODE},
    {Key::Left, false, PREV_ROW},     {Key::Right, false, NEXT_ROW},
    {Key::PageUp, false, PREV_POS},   {Key::PageDown, false, NEXT_POS},
    {Key::Up, false, PREV_OBJ},       {Key::Down, false, NEXT_OBJ},
    {Key::S, true, SAVE_SPLINE},
    {Key::Minus, false, SPL1D_MOINS}, {Key::Plus, false, SPL1D_PLUS},
    {Key::Insert, false, INS_KEY},    {Key::Delete, false, DEL_KEY},
};

void HandleKeyDown(const platform::InputEvent& e) {
    wInputState& in = Input();
    if (e.key == Key::Escape) {
        in.quit = true;
        return;
    }
    if (e.key == Key::F1) {
        in.grab = true;  // auto-repeat raises it again: one screenshot per frame that sees it
        return;
    }
    // Every binding is checked and ctrl must match exactly: Ctrl+Left raises nothing, and plain S
    // does not raise SAVE_SPLINE.
    for (const KeyBinding& b : kBindings) {
        if (b.key == e.key && b.ctrl == e.ctrl) in.Messages[b.command] = true;
    }
}

// Positions are kept as the unsigned 16-bit values of the window's position word.
int As16(int v) { return v & 0xFFFF; }

void HandleMouse(const platform::InputEvent& e) {
    wMouseState& m = Input().mouse;
    if (e.type == EventType::MouseMove) {
        m.keyState = e.buttons;
        // A negative coordinate, such as -1 beside the window, is stored as 65535.
        m.x = As16(e.x);
        m.y = As16(e.y);
        // On a move, each button flag is taken from its own bit of the button mask.
        m.left = e.buttons & platform::kButtonLeft;
        m.middle = e.buttons & platform::kButtonMiddle;
        m.right = e.buttons & platform::kButtonRight;
        return;
    }
    // Button messages store their own button only; the middle state follows moves alone.
    if (e.key == Key::MouseLeft) m.left = e.buttons & platform::kButtonLeft;
    if (e.key == Key::MouseRight) m.right = e.buttons & platform::kButtonRight;
}

}  // namespace

void HandleWindowEvent(const platform::InputEvent& e) {
    switch (e.type) {
        case EventType::Quit:
            Input().quit = true;
            break;
        case EventType::KeyDown:
            HandleKeyDown(e);
            break;
        case EventType::MouseMove:
        case EventType::MouseDown:
        case EventType::MouseUp:
            HandleMouse(e);
            break;
        // Every other event type leaves the input state unchanged.
        default:
            break;
    }
}

void DrainWindowEvents() {
    platform::Video* video = Backends().video.get();
    // Without a video backend nothing is polled and Input() keeps its current values.
    if (!video) return;
    platform::InputEvent e;
    while (video->PollEvent(e)) HandleWindowEvent(e);
}

// This text is written out by hand and is not built from kBindings, so a change to the bindings
// must be repeated here.
const char* CommandKeysHelp() {
    return "Keys:\n"
           "  Escape           quit\n"
           "  F1               save the frame as <GrabName><n>.tga (edit mode: the whole screen)\n"
           "  Alt+Enter        toggle full screen\n"
           "  Page Up / Down   previous / next order (demo: of the music; edit: of the edit position)\n"
           "  F2               edit mode, from demo or play mode\n"
           "  Left / Right     previous / next row (edit mode)\n"
           "  Up / Down        previous / next spline object (edit mode)\n"
           "  - / +            1D key at the edit position down / up by 1 (by 10 from 10 up)\n"
           "  Insert / Delete  insert a key at the edit position / delete the key there\n"
           "  Ctrl+S           save every listed spline to its file (edit mode)\n"
           "  Mouse drag       over the frame: move the key at the edit position (edit mode)\n";
}
