/*
 * Turns message text into what the production's font can draw and paints it over a copy of the
 * frame. Show cleans the UTF-8 text with Drawable, wraps it with Wrap to as many glyphs as fit
 * between the margins, and caps it at kMaxLines; Compose then draws those lines on a band over
 * shown_, a copy of the frame. The font is tried once, on the first Show, and when it fails to
 * load Compose hands back the frame untouched.
 */
#include "driver/MessageOverlay.h"

#include <algorithm>
#include <cstdio>

#include "driver/DD.h"
#include "gfx2d/Font.h"
#include "shell/Error.h"

namespace {

const wPixel32 kBand(0, 0, 0);
const wPixel32 kBandEdge(160, 40, 40);

// The base letter of the Latin-1 letters U+00C0 .. U+00FF, "" for the few that have none.
const char* const kLatin1Base[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "",  "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "",  "y",
};

// Only digits, ASCII letters and these eight signs count as drawable; every other ASCII byte but
// the line feed becomes a blank in Drawable.
bool FontHas(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    switch (c) {
        case '.': case ':': case '/': case '\\': case '+': case '-': case '*': case '_': return true;
        default: return false;
    }
}

}  // namespace

wMessageOverlay::wMessageOverlay() = default;
wMessageOverlay::~wMessageOverlay() = default;

std::string wMessageOverlay::Drawable(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c == '\n' || FontHas(c) ? static_cast<char>(c) : ' ';
            ++i;
            continue;
        }
        // A two-byte sequence of U+00C0 .. U+00FF keeps its base letter; anything else
        // outside ASCII is one blank.
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if ((c == 0xC3) && i + 1 < utf8.size()) {
            const unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
            if (d >= 0x80 && d <= 0xBF) {
                const char* base = kLatin1Base[d - 0x80];
                out += *base ? base : " ";
                i += 2;
                continue;
            }
        }
        out += ' ';
        // Bounded by the bytes left, so a sequence cut short at the end of the text cannot move i
        // past the end.
        i += std::min(length, utf8.size() - i);
    }
    return out;
}

std::vector<std::string> wMessageOverlay::Wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    width = std::max(width, 1);
    size_t start = 0;
    // The <= lets empty text and text ending in a line feed still give a last, empty line; those
    // blank lines are dropped at the end.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string rest = text.substr(start, end - start);
        while (static_cast<int>(rest.size()) > width) {
            // Cuts at the last blank at or before index width: "ab cd" at width 3 cuts at 2,
            // giving "ab", and the blank is stripped from "cd". A line with no blank, or only a
            // leading one, is cut hard at width.
            size_t cut = rest.rfind(' ', static_cast<size_t>(width));
            if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(width);
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
            while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        }
        lines.push_back(rest);
        if (end == text.size()) break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    return lines;
}

void wMessageOverlay::LoadFont() {
    // One attempt per overlay: after a failure font_ stays null for good and the note goes to
    // standard error once.
    if (fontTried_) return;
    fontTried_ = true;
    auto font = std::make_unique<wFont>();
    try {
        wFatalTrap trap;
        font->Load(kFont);
    } catch (const wTrappedFatal&) {
        std::fprintf(stderr, "quillmarsh: without the font %s, messages show on standard error only\n", kFont);
        return;
    }
    // font_ is set only after a load that completed, so a font whose load was trapped half-way is
    // dropped.
    font_ = std::move(font);
}

void wMessageOverlay::Show(const std::string& text) {
    LoadFont();
    // The width of glyph 0 stands for every glyph, with 8 pixels when there is no font; a frame
    // 512 wide with 8-pixel glyphs gives (512 - 8) / 8 = 63 characters a line.
    const int glyphWidth = font_ && font_->glyphs[0].width > 0 ? font_->glyphs[0].width : 8;
    const int width = (wDD::kFrameWidth - 2 * kMargin) / glyphWidth;
    lines_ = Wrap(Drawable(text), width);
    // Shown() is true even for a message with nothing drawable, so an empty text still shows a
    // band.
    if (lines_.empty()) lines_.push_back("");
    if (static_cast<int>(lines_.size()) > kMaxLines) {
        lines_.resize(kMaxLines);
        std::string& last = lines_.back();
        // Room is made for the ".." so the last line stays within width characters.
        if (static_cast<int>(last.size()) > width - 2) last.resize(static_cast<size_t>(std::max(width - 2, 0)));
        last += "..";
    }
}

void wMessageOverlay::Clear() { lines_.clear(); }

const wSurface32& wMessageOverlay::Compose(const wSurface32& frame) {
    // The returned reference is either the caller's frame or shown_, which the next Compose
    // overwrites.
    if (lines_.empty() || !font_ || frame.Empty()) return frame;
    // shown_ is made again only when the frame's size changes; otherwise its pixels are
    // overwritten by the copy.
    if (shown_.width != frame.width || shown_.height != frame.height) shown_ = wSurface32(frame.width, frame.height);
    shown_.Copy(frame, 0, 0);
    const int lineHeight = font_->glyphs[0].height + 2;
    // The band is as tall as the lines plus a margin above and below, clamped to the frame's last
    // row; the next Rectangle draws the one-row edge at that bottom.
    const int bottom = std::min(frame.height - 1, 2 * kMargin + static_cast<int>(lines_.size()) * lineHeight);
    shown_.Rectangle(0, 0, frame.width - 1, bottom, kBand);
    shown_.Rectangle(0, bottom, frame.width - 1, bottom, kBandEdge);
    int y = kMargin;
    for (const std::string& line : lines_) {
        font_->TextOut(shown_, line.c_str(), kMargin, y);
        y += lineHeight;
    }
    return shown_;
}
