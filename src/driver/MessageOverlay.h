#pragma once
// A message over the frame on the screen: the text of a failed reload or of a save that
// could not be written, shown in the production's font ("|font") on a dark band across the
// top of the frame until it is cleared. The frame itself is never drawn on (effects read
// it back the next frame, and screenshots, --shots and --record keep the production's own
// picture): the screen shows a copy with the message.
//
// The font is loaded the first time a message is shown; a production without it shows its
// messages on standard error only.

#include <memory>
#include <string>
#include <vector>

#include "gfx2d/Surface32.h"

class wFont;

class wMessageOverlay {
public:
    static constexpr const char* kFont = "|font";
    static constexpr int kMaxLines = 8;  // longer messages are cut, the last line ending ".."
    static constexpr int kMargin = 4;    // pixels around the text, inside the band

    wMessageOverlay();
    ~wMessageOverlay();
    wMessageOverlay(const wMessageOverlay&) = delete;
    wMessageOverlay& operator=(const wMessageOverlay&) = delete;

    // Shows text (UTF-8) from now on, in place of any earlier message.
    void Show(const std::string& text);
    void Clear();
    bool Shown() const { return !lines_.empty(); }
    // The message as drawn: the characters the font has, wrapped to the frame's width.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool HasFont() const { return font_ != nullptr; }

    // What the screen shows for frame: frame itself without a message (or without a font),
    // else the copy with the message.
    const wSurface32& Compose(const wSurface32& frame);

    // The text as the font can draw it: letters with accents lose them, characters the
    // font has no picture for become blanks, line feeds stay.
    static std::string Drawable(const std::string& utf8);
    // Splits text into lines of at most width characters, at blanks where it can.
    static std::vector<std::string> Wrap(const std::string& text, int width);

private:
    void LoadFont();

    std::unique_ptr<wFont> font_;
    bool fontTried_ = false;
    std::vector<std::string> lines_;
    wSurface32 shown_;
};
