#pragma once
// Replayable input (--input FILE): timed input events read from a small text file and
// applied at the start of their frame, in any mode, headless included. A session replayed
// headless runs the same way every time, so tests drive the editor this way and a bug
// report can carry an author's exact session.
//
// One event a line; blank lines and text after '#' are ignored; words are separated by
// blanks; names are matched without regard to case:
//   FRAME key down NAME      a key goes down  (NAME: Escape, F1 ... F12, Up, Down, Left,
//   FRAME key up NAME        a key goes up     Right, PageUp, PageDown, Home, End, Insert,
//                                              Delete, Plus, Minus, Enter, Space, A ... Z,
//                                              0 ... 9; Ctrl, Shift and Alt are held
//                                              down or let go for the keys that follow)
//   FRAME mouse move X Y     the mouse moves to screen pixel (X, Y)
//   FRAME mouse down BUTTON  a mouse button goes down at the mouse position
//   FRAME mouse up BUTTON    (BUTTON: left, right or middle)
//   FRAME quit               the session ends, as when the window is closed
// FRAME counts the frames from 0, as --shots numbers them; the events of frame N take
// effect in frame N, in file order. Frames never go back. Anything else is a fatal error
// naming the file and the line.

#include <functional>
#include <string>
#include <vector>

#include "platform/InputEvent.h"

class wInputScript {
public:
    static constexpr long kMaxFrame = 1L << 40;
    static constexpr int kMaxCoordinate = 65535;  // mouse positions within +-this
    static constexpr int kMaxLine = 1023;         // bytes in one line

    struct Timed {
        long frame;
        platform::InputEvent event;
    };

    // Reads the file from the disk; a file that cannot be read is a fatal error naming it.
    void Load(const std::string& path);
    // Reads events from text; name labels error messages.
    void Parse(const std::string& text, const std::string& name);

    // Hands every event due by frame (those not handed yet) to apply, in order.
    void Apply(long frame, const std::function<void(const platform::InputEvent&)>& apply);

    const std::vector<Timed>& Events() const { return events_; }

private:
    std::vector<Timed> events_;
    std::size_t next_ = 0;
};

// The key of a name of the input file (Key::None when there is none).
platform::Key KeyFromName(const std::string& name);
