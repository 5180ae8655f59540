/*
 * Reads a text file of timed input events and replays it frame by frame. Parse splits the text
 * into lines, drops '#' comments and blank lines, checks each line's length, zero bytes and frame
 * number, and hands the remaining words to LineParser. The parser keeps a Held state of modifiers,
 * mouse buttons and mouse position, so every event carries what is held at that moment. Lines that
 * press or release a modifier only change that state and add no event. Apply then hands out, in
 * file order, the events whose frame has been reached, carrying on from where the previous call
 * stopped.
 */
#include "driver/InputScript.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/Error.h"

namespace {

using platform::EventType;
using platform::InputEvent;
using platform::Key;

struct NamedKey {
    const char* name;
    Key key;
};
constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::Escape},   {"Up", Key::Up},         {"Down", Key::Down},
    {"Left", Key::Left},       {"Right", Key::Right},   {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown}, {"Home", Key::Home},   {"End", Key::End},
    {"Insert", Key::Insert},   {"Delete", Key::Delete}, {"Plus", Key::Plus},
    {"Minus", Key::Minus},     {"Enter", Key::Enter},   {"Space", Key::Space},
};

// Case-insensitive, so "KEY", "Key" and "key" all match.
bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Counts n enumerators past first; used for letters from Key::A, digits from Key::Digit0 and
// function keys from Key::F1.
Key Offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

// Base 10 only. Rejects an empty word, trailing characters ("12x"), values outside long and values
// outside [min, max]; out is left unchanged on failure. A leading sign is accepted, so "+5" gives
// 5 and "007" gives 7.
bool ParseNumber(const std::string& word, long min, long max, long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end || errno == ERANGE || v < min || v > max) return false;
    out = v;
    return true;
}

// What is held while the file plays: modifiers and mouse buttons, and the mouse position.
struct Held {
    bool ctrl = false, shift = false, alt = false;
    int buttons = 0;  // kButton* bits
    int x = 0, y = 0;

    // Alt is copied into the event's own field but has no bit here.
    int Bits() const {
        return buttons | (ctrl ? platform::kModCtrl : 0) | (shift ? platform::kModShift : 0);
    }
    InputEvent Event(EventType type) const {
        InputEvent e;
        e.type = type;
        e.ctrl = ctrl;
        e.shift = shift;
        e.alt = alt;
        e.x = x;
        e.y = y;
        e.buttons = Bits();
        return e;
    }
};

// The words of one line after its frame number, made into an event; faults name the file
// and the line.
class LineParser {
public:
    LineParser(const std::string& name, Held& held) : name_(name), held_(held) {}

    void SetLine(int line) { line_ = line; }

    // The event of one line's words; false when the line only changed what is held (a
    // modifier key).
    bool Parse(const std::vector<std::string>& w, InputEvent& out) {
        // Fail never returns, so a line matching none of these forms ends the load with its line
        // number.
        if (w.size() == 2 && Same(w[1], "quit")) {
            out = held_.Event(EventType::Quit);
            return true;
        }
        if (w.size() == 4 && Same(w[1], "key")) return ParseKey(w, out);
        if (w.size() >= 3 && Same(w[1], "mouse")) return ParseMouse(w, out);
        Fail("unknown event \"" + Join(w, 1) + "\"");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        FileError(name_, "line " + std::to_string(line_) + ": " + what);
    }

private:
    bool ParseKey(const std::vector<std::string>& w, InputEvent& out) {
        const bool down = Same(w[2], "down");
        if (!down && !Same(w[2], "up")) Fail("a key goes \"down\" or \"up\", not \"" + w[2] + "\"");
        // Example: "10 key down Shift" followed by "12 key down A" gives one KeyDown A event with
        // shift set; the Shift line itself yields nothing.
        if (Same(w[3], "Ctrl") || Same(w[3], "Shift") || Same(w[3], "Alt")) {
            bool& mod = Same(w[3], "Ctrl") ? held_.ctrl : (Same(w[3], "Shift") ? held_.shift : held_.alt);
            mod = down;
            return false;
        }
        const Key key = KeyFromName(w[3]);
        if (key == Key::None) Fail("unknown key \"" + w[3] + "\"");
        out = held_.Event(down ? EventType::KeyDown : EventType::KeyUp);
        out.key = key;
        return true;
    }

    bool ParseMouse(const std::vector<std::string>& w, InputEvent& out) {
        // A move needs exactly five words: frame, "mouse", "move", x, y.
        if (w.size() == 5 && Same(w[2], "move")) {
            long x = 0, y = 0;
            const long limit = wInputScript::kMaxCoordinate;
            if (!ParseNumber(w[3], -limit, limit, x) || !ParseNumber(w[4], -limit, limit, y)) {
                Fail("a mouse position is two whole numbers within +-" + std::to_string(limit));
            }
            held_.x = static_cast<int>(x);
            held_.y = static_cast<int>(y);
            out = held_.Event(EventType::MouseMove);
            return true;
        }
        const bool down = w.size() == 4 && Same(w[2], "down");
        if (!down && !(w.size() == 4 && Same(w[2], "up"))) Fail("unknown event \"" + Join(w, 1) + "\"");
        int bit = 0;
        Key key = Key::None;
        if (Same(w[3], "left")) bit = platform::kButtonLeft, key = Key::MouseLeft;
        if (Same(w[3], "right")) bit = platform::kButtonRight, key = Key::MouseRight;
        if (Same(w[3], "middle")) bit = platform::kButtonMiddle, key = Key::MouseMiddle;
        if (!bit) Fail("unknown mouse button \"" + w[3] + "\" (left, right or middle)");
        // The held bits change before the event is built, so a MouseDown already carries its own
        // button's bit and a MouseUp no longer does.
        held_.buttons = down ? (held_.buttons | bit) : (held_.buttons & ~bit);
        out = held_.Event(down ? EventType::MouseDown : EventType::MouseUp);
        out.key = key;
        return true;
    }

    static std::string Join(const std::vector<std::string>& w, std::size_t from) {
        std::string s;
        for (std::size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
        return s;
    }

    // Held by reference: the parser must not outlive the name string it was given, which holds in
    // Parse, where both live in the same call.
    const std::string& name_;
    Held& held_;
    int line_ = 0;
};

std::vector<std::string> Words(const std::string& line) {
    // Everything from the first '#' on is dropped before the line is split on whitespace.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// Tries the named keys first, then a single letter (either case gives the same key) or digit, then
// F1 to F12.
platform::Key KeyFromName(const std::string& name) {
    for (const NamedKey& k : kNamedKeys) {
        if (Same(name, k.name)) return k.key;
    }
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return Offset(Key::A, c - 'a');
        if (c >= 'A' && c <= 'Z') return Offset(Key::A, c - 'A');
        if (c >= '0' && c <= '9') return Offset(Key::Digit0, c - '0');
    }
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        long n = 0;
        // The extra checks refuse "F01" and "F+1", which the number parser alone would accept;
        // "F0" and "F13" fail the range.
        if (ParseNumber(name.substr(1), 1, 12, n) && name[1] != '0' && name[1] != '+') {
            return Offset(Key::F1, static_cast<int>(n) - 1);
        }
    }
    return Key::None;
}

void wInputScript::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) FileError(path, "cannot read the input file");
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Opening can succeed while the read still fails; bad() catches that after the whole file is
    // read.
    if (f.bad()) FileError(path, "cannot read the input file");
    Parse(text, path);
}

void wInputScript::Parse(const std::string& text, const std::string& name) {
    // Resetting both lets a second Parse replace the events instead of adding to them.
    events_.clear();
    next_ = 0;
    Held held;
    LineParser parser(name, held);
    long lastFrame = 0;
    std::size_t start = 0;
    // Lines count from 1; a last line without a newline is still read, and a final newline adds no
    // empty line.
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        parser.SetLine(number);
        // The CR of a CRLF ending is removed before the length check, so it does not count toward
        // the limit.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > static_cast<std::size_t>(kMaxLine)) parser.Fail("the line is longer than 1023 bytes");
        if (line.find('\0') != std::string::npos) parser.Fail("the line holds a zero byte");
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        long frame = 0;
        if (!ParseNumber(words[0], 0, kMaxFrame, frame)) parser.Fail("a line starts with its frame number, not \"" + words[0] + "\"");
        // Frame numbers may repeat but never go back; events of the same frame keep their file
        // order.
        if (frame < lastFrame) parser.Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        InputEvent event;
        if (parser.Parse(words, event)) events_.push_back({frame, event});
    }
}

// next_ survives between calls, so each event is applied once; a call with an earlier frame than
// the last applies nothing.
void wInputScript::Apply(long frame, const std::function<void(const platform::InputEvent&)>& apply) {
    while (next_ < events_.size() && events_[next_].frame <= frame) apply(events_[next_++].event);
}
