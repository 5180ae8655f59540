#pragma once
// The editor's interface: the up panel (640 x 224: information lines, buttons, the spline
// view) and the left panel (128 x 256: the list of editable objects) around the frame,
// drawn after a skin, and the queue of the messages its buttons send.
//
// The skin is "|editor\editor.ini", read through the configuration reader and so through
// the data archive or the disk:
//   [skin_haut], [skin_left]   pictures of the up and left panels' backgrounds
//   [help_screen]              help picture (loaded; nothing shows it)
//   [SkinR], [SkinV], [SkinB]  colour balance of the skin and button pictures (256 keeps)
//   [Font]                     folder of the font of the information lines
//   [interface]                file listing the buttons: [NbComponent], [Component0] ...
//   [Xmousex] [Ymousex] [Xmousey] [Ymousey]      mouse lines, up panel
//   [Xactive] [Yactive] [Xcurobj] [Ycurobj]      object list and selected name, left panel
//   [Xpos] [Ypos] [Xrow] [Yrow] [Xtime] [Ytime]  position, row and time lines, up panel
//   [Xspl3d] [Yspl3d]                            3D mode line, up panel
//   [Xfps] [Yfps] [Xhelp] [Yhelp]                read; nothing draws there
// and the cursor picture is "|editor\souris.tga". A missing file or picture is the fatal
// "Fichier absent" error; a missing name key is a fatal error naming the file and the key.

#include <memory>
#include <vector>

#include "editor/EditorMessageQueue.h"
#include "editor/InterfaceComponent.h"
#include "gfx2d/Font.h"
#include "gfx2d/Surface32.h"
#include "shell/IniFile.h"

class wEditorInterface {
public:
    static constexpr const char* kSkinFile = "|editor\\editor.ini";
    static constexpr const char* kCursorFile = "|editor\\souris.tga";
    static constexpr int kMaxListText = 4095;  // characters of the joined object list

    // Loads the skin, the font, the cursor and the buttons. The three surfaces stay the
    // caller's: the up panel, the left panel and the frame.
    wEditorInterface(wSurface32* up, wSurface32* left, wSurface32* video);
    wEditorInterface(const wEditorInterface&) = delete;
    wEditorInterface& operator=(const wEditorInterface&) = delete;

    // Makes the buttons listed by the file of [interface], in its order.
    void InitInterfaceComponent();
    // Runs every button with the mouse at (x, y) and the left button state bg; the
    // messages of the buttons that send one are queued (dropped once the queue is full).
    void RunInterfaceComponent(wSurface32* dest, int x, int y, int bg);

    // The up background onto the up panel, then, when the mouse is over the frame area (x at
    // least the left background's width, y at least the up background's height), "x : %d"
    // and "y : %d" relative to that corner.
    void MouseInfo();
    // The left background onto the left panel, the names one per line and the selected
    // name (null: none).
    void ActiveObjects(const char* const* active, int nbobj, const char* obj);
    // "pos : %X", "row : %d" and "time : %f" on the up panel.
    void XmInfo(int pos, int row, float time);
    // "spl3d : rotation", "scale", "translation" for R, S, T; "spl3d : none" otherwise.
    void Spl3DInfo(char type);

    // The enabled byte of the buttons sending SPL1D_PLUS or SPL1D_MOINS, and of those
    // sending ROTATION, TRANSLATION or SCALE.
    void EnableSpl1DButtons(bool on);
    void EnableSpl3DButtons(bool on);

    // Text in the interface's font; the pen starts at (x, y).
    void Write(wSurface32& dest, const char* text, int x, int y) { font.TextOut(dest, text, x, y); }

    // Every pixel: r' = r + rr - 256, g' = g + gg - 256, b' = b + bb - 256, each held to
    // 0 .. 255, written back with r' in the blue byte, g' in the green byte, b' in the red
    // byte and 0 in the fourth byte: red and blue trade places, so skins are drawn with
    // them swapped.
    static void balanceRGBcolor(wSurface32* Image, int rr, int gg, int bb);

    wSurface32* up;
    wSurface32* left;
    wSurface32* video;
    wSurface32 upBackground;
    wSurface32 leftBackground;
    wSurface32 helpPicture;
    wSurface32 cursor;
    wFont font;
    wIniFile skin;
    std::vector<std::unique_ptr<wInterfaceComponent>> components;
    wEditorMessageQueue queue;

    // Positions of the information lines, read from the skin once.
    struct Positions {
        int mouseX[2], mouseY[2];
        int active[2], curobj[2];
        int pos[2], row[2], time[2];
        int spl3d[2];
        int fps[2], help[2];
    } at{};

private:
    void ReadPositions();
    void EnableButtons(const char* const* names, int count, bool on);

    char listText_[kMaxListText + 1] = {};
};
