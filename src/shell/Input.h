#pragma once
// Process-wide input state, written between frames by the window's event handling and read
// by the driver, the editor and the number objects fed by the mouse.

// Command flags, indexed by command number. Cleared before the first frame and after every
// frame, so a flag raised during one frame is seen by exactly one frame.
enum wCommand {
    PREV_ROW = 0,
    NEXT_ROW = 1,
    PREV_POS = 2,
    NEXT_POS = 3,
    PREV_OBJ = 4,
    NEXT_OBJ = 5,
    EDIT_MODE = 6,  // from demo or play mode to edit mode
    SAVE_SPLINE = 13,
    SPL1D_MOINS = 17,
    SPL1D_PLUS = 18,
    INS_KEY = 19,
    DEL_KEY = 20,
};
inline constexpr int kCommandCount = 21;

// Mouse in screen pixels. x and y are kept as the unsigned 16-bit values the window reports,
// so a position left of or above the screen reads as a large number.
struct wMouseState {
    int x = 0;
    int y = 0;
    int left = 0;
    int middle = 0;  // updated by mouse moves only
    int right = 0;
    int keyState = 0;
};

struct wInputState {
    wMouseState mouse;
    bool quit = false;
    bool grab = false;  // F1: the next demo-mode frame saves a screenshot
    bool Messages[kCommandCount] = {};

    void ClearMessages() {
        for (bool& m : Messages) m = false;
    }
};

// The one instance.
wInputState& Input();
