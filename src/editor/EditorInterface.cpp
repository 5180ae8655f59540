/*
 * Builds and draws the editor's panels from the skin file. The constructor loads the skin,
 * backgrounds, font, cursor, line positions and buttons in that order. MouseInfo repaints the up
 * background, so XmInfo and Spl3DInfo must come after it in a frame, or their text is erased.
 * ActiveObjects repaints the left panel the same way. RunInterfaceComponent runs the buttons and
 * copies the messages they send into queue.
 */
#include "editor/EditorInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/GraphicInterfaceComponent.h"
#include "editor/SkinKeys.h"
#include "shell/Error.h"
#include "shell/Input.h"

namespace {

unsigned char Clamp255(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

// Balance values are held to a range where the sums cannot overflow; beyond +-1024 every
// channel is 0 or 255 anyway.
int BalanceValue(int v) { return std::clamp(v, -1024, 1024); }

// Reads the x and y keys of one position through SkinInt.
void ReadPair(const wIniFile& ini, const char* xKey, const char* yKey, int (&out)[2]) {
    out[0] = SkinInt(ini, xKey);
    out[1] = SkinInt(ini, yKey);
}

}  // namespace

wEditorInterface::wEditorInterface(wSurface32* upPanel, wSurface32* leftPanel, wSurface32* frame)
    : up(upPanel), left(leftPanel), video(frame) {
    // The skin must be loaded first: every file name, colour and position below is read from it.
    skin.LoadFromFile(kSkinFile);
    upBackground.Load(SkinText(skin, "[skin_haut]"));
    helpPicture.Load(SkinText(skin, "[help_screen]"));
    leftBackground.Load(SkinText(skin, "[skin_left]"));
    const int r = SkinInt(skin, "[SkinR]"), g = SkinInt(skin, "[SkinV]"), b = SkinInt(skin, "[SkinB]");
    // With 256 for each channel the values are unchanged, but red and blue still trade places.
    balanceRGBcolor(&leftBackground, r, g, b);
    balanceRGBcolor(&upBackground, r, g, b);
    font.Load(SkinText(skin, "[Font]"));
    cursor.Load(kCursorFile);
    ReadPositions();
    InitInterfaceComponent();
}

void wEditorInterface::ReadPositions() {
    ReadPair(skin, "[Xmousex]", "[Ymousex]", at.mouseX);
    ReadPair(skin, "[Xmousey]", "[Ymousey]", at.mouseY);
    ReadPair(skin, "[Xactive]", "[Yactive]", at.active);
    ReadPair(skin, "[Xcurobj]", "[Ycurobj]", at.curobj);
    ReadPair(skin, "[Xpos]", "[Ypos]", at.pos);
    ReadPair(skin, "[Xrow]", "[Yrow]", at.row);
    ReadPair(skin, "[Xtime]", "[Ytime]", at.time);
    ReadPair(skin, "[Xspl3d]", "[Yspl3d]", at.spl3d);
    ReadPair(skin, "[Xfps]", "[Yfps]", at.fps);
    ReadPair(skin, "[Xhelp]", "[Yhelp]", at.help);
}

void wEditorInterface::InitInterfaceComponent() {
    wIniFile list;
    list.LoadFromFile(SkinText(skin, "[interface]"));
    // The count only bounds the loop: each button must be named by its own key, so a
    // damaged count meets a missing key long before it costs memory.
    const int n = SkinInt(list, "[NbComponent]");
    // Keys run from [Component0] to [Component<n-1>]; a count of zero or less makes no buttons.
    for (int i = 0; i < n; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "[Component%d]", i);
        auto button = std::make_unique<wGraphicInterfaceComponent>();
        button->Init(SkinText(list, key));
        components.push_back(std::move(button));
    }
}

void wEditorInterface::RunInterfaceComponent(wSurface32* dest, int x, int y, int bg) {
    for (const auto& c : components) {
        // Push's result is ignored, so in a frame with more than 100 messages the extra ones are
        // lost.
        if (c->Run(dest, x, y, bg)) queue.Push(c->message);
    }
}

void wEditorInterface::MouseInfo() {
    up->Copy(upBackground, 0, 0);
    const wMouseState& m = Input().mouse;
    // With a 128-wide left background and a 224-high up background, the mouse at (200, 250) prints
    // "x : 72" and "y : 26". At (100, 300) only the background is repainted.
    if (m.x < leftBackground.width || m.y < upBackground.height) return;
    char text[32];
    std::snprintf(text, sizeof text, "x : %d", m.x - leftBackground.width);
    Write(*up, text, at.mouseX[0], at.mouseX[1]);
    std::snprintf(text, sizeof text, "y : %d", m.y - upBackground.height);
    Write(*up, text, at.mouseY[0], at.mouseY[1]);
}

void wEditorInterface::ActiveObjects(const char* const* active, int nbobj, const char* obj) {
    left->Copy(leftBackground, 0, 0);
    // The names joined, each followed by a line feed; a name that does not fit whole
    // ends the list.
    std::size_t used = 0;
    for (int i = 0; i < nbobj; ++i) {
        const std::size_t n = std::strlen(active[i]);
        // The +1 is the line feed. With 4095 usable characters in a 4096-byte buffer, the
        // terminator always fits: at used 4090, a 5-character name gives 4096 and stops the list.
        if (used + n + 1 > static_cast<std::size_t>(kMaxListText)) break;
        std::memcpy(listText_ + used, active[i], n);
        used += n;
        listText_[used++] = '\n';
    }
    listText_[used] = 0;
    Write(*left, listText_, at.active[0], at.active[1]);
    if (obj) Write(*left, obj, at.curobj[0], at.curobj[1]);
}

void wEditorInterface::XmInfo(int pos, int row, float time) {
    char text[64];
    // The position is shown in hex: 26 prints "pos : 1A".
    std::snprintf(text, sizeof text, "pos : %X", static_cast<unsigned>(pos));
    Write(*up, text, at.pos[0], at.pos[1]);
    std::snprintf(text, sizeof text, "row : %d", row);
    Write(*up, text, at.row[0], at.row[1]);
    std::snprintf(text, sizeof text, "time : %f", static_cast<double>(time));
    Write(*up, text, at.time[0], at.time[1]);
}

void wEditorInterface::Spl3DInfo(char type) {
    const char* text = "spl3d : none";
    // Only the upper-case letters match; 'r' shows "none".
    if (type == 'R') text = "spl3d : rotation";
    if (type == 'S') text = "spl3d : scale";
    if (type == 'T') text = "spl3d : translation";
    Write(*up, text, at.spl3d[0], at.spl3d[1]);
}

void wEditorInterface::EnableButtons(const char* const* names, int count, bool on) {
    for (const auto& c : components) {
        for (int i = 0; i < count; ++i) {
            // Every button whose message name matches is switched, not only the first one.
            if (c->messageName == names[i]) c->enabled = on ? 1 : 0;
        }
    }
}

void wEditorInterface::EnableSpl1DButtons(bool on) {
    static const char* const kNames[] = {"SPL1D_PLUS", "SPL1D_MOINS"};
    EnableButtons(kNames, 2, on);
}

void wEditorInterface::EnableSpl3DButtons(bool on) {
    static const char* const kNames[] = {"ROTATION", "TRANSLATION", "SCALE"};
    EnableButtons(kNames, 3, on);
}

void wEditorInterface::balanceRGBcolor(wSurface32* Image, int rr, int gg, int bb) {
    // Each offset is the clamped value minus 256. For example, rr = 300 adds 44 to red, so 230 is
    // held at 255. rr = -2000 is clamped to -1024 and adds -1280, which turns that channel to 0
    // everywhere.
    rr = BalanceValue(rr) - 256;
    gg = BalanceValue(gg) - 256;
    bb = BalanceValue(bb) - 256;
    for (int y = 0; y < Image->height; ++y) {
        wPixel32* row = Image->Row(y);
        for (int x = 0; x < Image->width; ++x) {
            const wPixel32 p = row[x];
            row[x] = wPixel32(Clamp255(p.b + bb), Clamp255(p.g + gg), Clamp255(p.r + rr), 0);
        }
    }
}
