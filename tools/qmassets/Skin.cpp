/*
 * Generates the editor skin: the editor.ini configuration, two panel backgrounds, a help picture,
 * a mouse cursor, and seventeen buttons. Each button gets three pictures and an .ini, and all are
 * listed in interface.ini. The pictures are drawn with the Paint helpers and DrawPlainText, then
 * handed to OutputFiles under production names. The .ini texts refer to the pictures only by those
 * names, so they must match the names given to out.Write. The panel and button pictures pass
 * through Balanced, which swaps red and blue, while the help picture and the cursor are written as
 * drawn.
 */
#include "Skin.h"

#include <string>
#include <utility>
#include <vector>

#include "BitmapFont.h"
#include "Paint.h"
#include "TextArt.h"

namespace {

// --- Colours (as drawn) -----------------------------------------------------------------
const wPixel32 kPanelTop(30, 35, 45), kPanelBottom(20, 23, 30);
const wPixel32 kHeaderTop(52, 62, 84), kHeaderBottom(34, 40, 54);
const wPixel32 kTitle(226, 232, 244), kHint(136, 150, 180), kSection(112, 128, 160);
const wPixel32 kBoxFill(12, 14, 19), kBoxEdge(66, 76, 98);
const wPixel32 kViewGrid(24, 28, 37), kViewAxis(46, 53, 70);

// --- The buttons ------------------------------------------------------------------------
struct ButtonSpec {
    // Base of the names stem_normal.tga, stem_over.tga, stem_clic.tga and stem.ini, all under that
    // folder.
    const char* stem;     // file names under |editor\buttons\ .
    const char* label;
    const char* message;  // the command it sends
    // x and y become the [Px] and [Py] of the .ini. Width is the picture's width, while every
    // button is kButtonHeight rows high.
    int x, y, width;
    wPixel32 accent;      // colour of its group
};
// Rows 126, 150, 174 and 198 are 24 apart, which leaves four free rows between 20-row buttons.
constexpr int kButtonHeight = 20;
const wPixel32 kModeAccent(96, 160, 255), kMoveAccent(150, 156, 186), kObjectAccent(110, 200, 140),
    kValueAccent(232, 190, 90), kSpl3dAccent(196, 124, 224), kKeyAccent(240, 144, 90), kSaveAccent(236, 92, 92);
// Four columns of 50 and three of 68 pixels, both from x 6 to x 217.
const ButtonSpec kButtons[] = {
    {"demo", "DEMO", "MODE_DEMO", 6, 26, 68, kModeAccent},
    {"edit", "EDIT", "MODE_EDIT", 78, 26, 68, kModeAccent},
    {"play", "PLAY", "MODE_PLAY", 150, 26, 68, kModeAccent},
    {"prevpos", "POS-", "PREV_POS", 6, 126, 50, kMoveAccent},
    {"prevrow", "ROW-", "PREV_ROW", 60, 126, 50, kMoveAccent},
    {"nextrow", "ROW+", "NEXT_ROW", 114, 126, 50, kMoveAccent},
    {"nextpos", "POS+", "NEXT_POS", 168, 126, 50, kMoveAccent},
    {"prevobj", "OBJ-", "PREV_OBJ", 6, 150, 50, kObjectAccent},
    {"nextobj", "OBJ+", "NEXT_OBJ", 60, 150, 50, kObjectAccent},
    {"valmoins", "VAL-", "SPL1D_MOINS", 114, 150, 50, kValueAccent},
    {"valplus", "VAL+", "SPL1D_PLUS", 168, 150, 50, kValueAccent},
    {"rotation", "ROT", "ROTATION", 6, 174, 68, kSpl3dAccent},
    {"translation", "TRA", "TRANSLATION", 78, 174, 68, kSpl3dAccent},
    {"scale", "SCA", "SCALE", 150, 174, 68, kSpl3dAccent},
    {"inskey", "INS", "INS_KEY", 6, 198, 68, kKeyAccent},
    {"delkey", "DEL", "DEL_KEY", 78, 198, 68, kKeyAccent},
    {"save", "SAVE", "SAVE_SPLINE", 150, 198, 68, kSaveAccent},
};

// --- Positions of the information lines (font pictures are 8 x 12) ----------------------
constexpr int kInfoX = 12, kInfoY = 54, kInfoStep = 12;
// Each text anchor sits inside a box of the panels. The five info lines start at rows 54 .. 102,
// 12 rows apart, and end at row 113, inside the box that reaches row 119. The list starts at row
// 20, inside the box from row 17. The selected name at row 234 ends at row 245, inside the box
// spanning 230 .. 249.
constexpr int kListX = 6, kListY = 20, kSelectedY = 234;

// A text file of the skin, as its bytes.
void WriteText(OutputFiles& out, const std::string& name, const std::string& text) {
    // The text is written byte for byte, with no terminating zero.
    out.WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// --- Drawing helpers --------------------------------------------------------------------
void SwapRedBlue(wSurface32& s) {
    // Swaps red and blue in place for every pixel of the surface.
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) std::swap(s.At(x, y).r, s.At(x, y).b);
}

wSurface32 Balanced(wSurface32 s) {
    SwapRedBlue(s);
    return s;
}

// Vertical ramp between two colours over rows y1 .. y2 of columns x1 .. x2.
void RampRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 top, wPixel32 bottom) {
    for (int y = y1; y <= y2; ++y) {
        // t runs from 0 on row y1 to 256 on row y2. A one-row ramp uses the top colour only.
        const int t = y2 > y1 ? (y - y1) * 256 / (y2 - y1) : 0;
        FillRect(s, x1, y, x2, y, Mix(top, bottom, t));
    }
}

// A sunken box: dark fill, an edge, and a lighter lower-right rim.
void Box(const wSurface32& s, int x1, int y1, int x2, int y2) {
    FillRect(s, x1, y1, x2, y2, kBoxFill);
    FrameRect(s, x1, y1, x2, y2, kBoxEdge, 256);
    // The bottom row and right column are redrawn 40/256 of the way towards kTitle, starting one
    // pixel in. The top-left corner keeps the edge colour, and the lighter rim runs along the
    // lower right only.
    FillRect(s, x1 + 1, y2, x2, y2, Mix(kBoxEdge, kTitle, 40));
    FillRect(s, x2, y1 + 1, x2, y2, Mix(kBoxEdge, kTitle, 40));
}

void Header(const wSurface32& s, int height, const char* title) {
    RampRect(s, 0, 0, s.width - 1, height - 1, kHeaderTop, kHeaderBottom);
    FillRect(s, 0, height - 1, s.width - 1, height - 1, kBoxEdge);
    // The title is centred vertically in the band, whose last row holds the edge line.
    DrawPlainText(s, title, 8, (height - BitmapFont::kGlyphHeight) / 2, 1, kTitle, 256);
}

int RightAligned(const wSurface32& s, const char* text, int margin) {
    // Returns the x at which the text ends margin pixels before the right edge.
    return s.width - margin - BitmapFont::TextWidth(text, 1);
}

// --- The panels -------------------------------------------------------------------------
wSurface32 MakeUpBackground() {
    wSurface32 s(kSkinUpWidth, kSkinUpHeight);
    RampRect(s, 0, 0, s.width - 1, s.height - 1, kPanelTop, kPanelBottom);
    Header(s, 20, "QUILLMARSH EDITOR");
    const char* hint = "F2 EDIT   ARROWS ROW/OBJECT   PGUP/PGDN ORDER   DRAG EDITS   CTRL+S SAVE";
    // The hint sits right-aligned at row 7 of the 20-row header, on the same band as the title.
    DrawPlainText(s, hint, RightAligned(s, hint, 8), 7, 1, kHint, 256);

    // Information lines: position, row, time, 3D mode, mouse.
    Box(s, 4, 50, 221, 119);
    // The spline view: a graph paper of ten columns and the value lines m, m/2, 0, -m/2, -m.
    DrawPlainText(s, "SPLINE VIEW", kSkinViewLeft, 21, 1, kSection, 256);
    const char* legend = "WHITE CURVE  GREY KEYS  RED POSITION";
    DrawPlainText(s, legend, kSkinViewRight - BitmapFont::TextWidth(legend, 1), 21, 1, kSection, 256);
    FillRect(s, kSkinViewLeft, kSkinViewTop, kSkinViewRight - 1, kSkinViewBottom - 1, wPixel32(0, 0, 0));
    // The frame lies one pixel outside the black fill, whose last column and row are
    // kSkinViewRight - 1 and kSkinViewBottom - 1.
    FrameRect(s, kSkinViewLeft - 1, kSkinViewTop - 1, kSkinViewRight, kSkinViewBottom, kBoxEdge, 256);
    // Nine inner lines, 39 pixels apart, divide the view into ten columns.
    for (int c = 1; c < 10; ++c) {
        const int x = kSkinViewLeft + c * 39;
        FillRect(s, x, kSkinViewTop, x, kSkinViewBottom - 1, kViewGrid);
    }
    // Rows 20 and 160 lie 70 rows above and below the zero axis at row 90, and rows 55 and 125 lie
    // 35 rows from it. The axis is drawn after them, in its brighter colour.
    for (int row : {20, 55, 125, 160}) {
        FillRect(s, kSkinViewLeft, kSkinViewTop + row, kSkinViewRight - 1, kSkinViewTop + row, kViewGrid);
    }
    FillRect(s, kSkinViewLeft, kSkinViewTop + 90, kSkinViewRight - 1, kSkinViewTop + 90, kViewAxis);
    return s;
}

wSurface32 MakeLeftBackground() {
    wSurface32 s(kSkinLeftWidth, kSkinLeftHeight);
    RampRect(s, 0, 0, s.width - 1, s.height - 1, kPanelTop, kPanelBottom);
    Header(s, 16, "OBJECTS");
    Box(s, 2, 17, s.width - 3, 215);
    DrawPlainText(s, "SELECTED", 6, 221, 1, kSection, 256);
    Box(s, 2, 230, s.width - 3, 249);
    // A two-column strip of the object accent runs down the left of the selected box, inside its
    // frame.
    FillRect(s, 3, 231, 4, 248, kObjectAccent);
    FillRect(s, s.width - 1, 0, s.width - 1, s.height - 1, kBoxEdge);  // the seam to the frame
    return s;
}

// --- Buttons ----------------------------------------------------------------------------
enum class Look { Normal, Over, Clic };

wSurface32 MakeButton(int width, wPixel32 accent, Look look) {
    wSurface32 s(width, kButtonHeight);
    // h and w are the last row and column, so the frame lies on the picture's border.
    const int h = kButtonHeight - 1, w = width - 1;
    switch (look) {
        case Look::Normal:
            RampRect(s, 0, 0, w, h, wPixel32(60, 68, 88), wPixel32(38, 44, 58));
            FrameRect(s, 0, 0, w, h, wPixel32(84, 94, 118), 256);
            FillRect(s, 1, 1, w - 1, 1, wPixel32(92, 102, 128));
            break;
        case Look::Over:
            RampRect(s, 0, 0, w, h, wPixel32(78, 88, 114), wPixel32(52, 60, 80));
            FrameRect(s, 0, 0, w, h, accent, 256);
            FillRect(s, 1, 1, w - 1, 1, wPixel32(110, 122, 150));
            break;
        // The pressed look uses a darker ramp tinted 40/256 towards the accent, and a dark first
        // inner row where the other looks have a light one.
        case Look::Clic:
            RampRect(s, 0, 0, w, h, Mix(wPixel32(24, 28, 36), accent, 40), Mix(wPixel32(44, 50, 66), accent, 40));
            FrameRect(s, 0, 0, w, h, accent, 256);
            FillRect(s, 1, 1, w - 1, 1, wPixel32(16, 18, 24));
            break;
    }
    // The group's colour along the left edge.
    FillRect(s, 1, 2, 2, h - 2, accent);
    return s;
}

std::string ButtonFile(const ButtonSpec& b) {
    const std::string base = std::string("|editor\\buttons\\") + b.stem;
    // Each key in brackets has its value on the next line. The picture names repeat those written
    // by WriteButtons, so both must change together.
    return "; the " + std::string(b.label) + " button of the editor\n"
           "[Font]\n|font\n"
           "[Type]\nwGraphicInterfaceComponent\n"
           "[Normal]\n" + base + "_normal.tga\n"
           "[Over]\n" + base + "_over.tga\n"
           "[Clic]\n" + base + "_clic.tga\n"
           "[Px]\n" + std::to_string(b.x) + "\n"
           "[Py]\n" + std::to_string(b.y) + "\n"
           "[OnOff]\n0\n"
           "[Label]\n" + b.label + "\n"
           "[Message]\n" + b.message + "\n";
}

void WriteButtons(OutputFiles& out) {
    // The count comes from the table, and components are numbered from 0 in table order, matching
    // the order in which the files are written.
    std::string list = "; the editor's buttons, drawn in this order\n[NbComponent]\n" +
                       std::to_string(std::size(kButtons)) + "\n";
    int i = 0;
    for (const ButtonSpec& b : kButtons) {
        const std::string base = std::string("|editor\\buttons\\") + b.stem;
        out.Write(base + "_normal.tga", Balanced(MakeButton(b.width, b.accent, Look::Normal)));
        out.Write(base + "_over.tga", Balanced(MakeButton(b.width, b.accent, Look::Over)));
        out.Write(base + "_clic.tga", Balanced(MakeButton(b.width, b.accent, Look::Clic)));
        WriteText(out, base + ".ini", ButtonFile(b));
        list += "[Component" + std::to_string(i++) + "]\n" + base + ".ini\n";
    }
    WriteText(out, "|editor\\interface.ini", list);
}

// --- The skin configuration -------------------------------------------------------------
std::string Pair(const char* xKey, const char* yKey, int x, int y) {
    // Produces four lines: the x key, the x value, the y key, then the y value.
    return std::string(xKey) + "\n" + std::to_string(x) + "\n" + yKey + "\n" + std::to_string(y) + "\n";
}

// The picture names here must match those WriteEditorSkin writes. The mouse y field shares the
// mouse x row, 104 pixels to its right.
std::string SkinConfiguration() {
    return std::string(
               "; quillmarsh editor skin\n"
               "[skin_haut]\n|editor\\skin_haut.tga\n"
               "[skin_left]\n|editor\\skin_left.tga\n"
               "[help_screen]\n|editor\\help.tga\n"
               "; colour balance of the skin pictures: 256 keeps a channel\n"
               "[SkinR]\n256\n[SkinV]\n256\n[SkinB]\n256\n"
               "[Font]\n|font\n"
               "[interface]\n|editor\\interface.ini\n"
               "; information lines, up panel\n") +
           Pair("[Xpos]", "[Ypos]", kInfoX, kInfoY) + Pair("[Xrow]", "[Yrow]", kInfoX, kInfoY + kInfoStep) +
           Pair("[Xtime]", "[Ytime]", kInfoX, kInfoY + 2 * kInfoStep) +
           Pair("[Xspl3d]", "[Yspl3d]", kInfoX, kInfoY + 3 * kInfoStep) +
           Pair("[Xmousex]", "[Ymousex]", kInfoX, kInfoY + 4 * kInfoStep) +
           Pair("[Xmousey]", "[Ymousey]", kInfoX + 104, kInfoY + 4 * kInfoStep) +
           "; object list and selected object, left panel\n" +
           Pair("[Xactive]", "[Yactive]", kListX, kListY) + Pair("[Xcurobj]", "[Ycurobj]", kListX, kSelectedY) +
           "; not drawn by the editor\n" + Pair("[Xfps]", "[Yfps]", 560, 4) + Pair("[Xhelp]", "[Yhelp]", 64, 112);
}

// --- Help picture and cursor ------------------------------------------------------------
wSurface32 MakeHelpPicture() {
    wSurface32 s(512, 256);
    RampRect(s, 0, 0, s.width - 1, s.height - 1, kPanelTop, kPanelBottom);
    Header(s, 20, "QUILLMARSH EDITOR - KEYS AND MOUSE");
    const char* lines[] = {
        "F2              EDIT MODE (FROM DEMO OR PLAY MODE)",
        "LEFT / RIGHT    PREVIOUS / NEXT ROW",
        "PGUP / PGDN     PREVIOUS / NEXT ORDER",
        "UP / DOWN       PREVIOUS / NEXT SPLINE OBJECT",
        "- / +           1D KEY DOWN / UP (BY 10 FROM 10)",
        "INSERT          INSERT A KEY AT THE POSITION",
        "DELETE          DELETE THE KEY AT THE POSITION",
        "CTRL+S          SAVE EVERY LISTED SPLINE",
        "F1              SAVE THE SCREEN AS A PICTURE",
        "ESCAPE          QUIT",
        "",
        "DRAG OVER THE PICTURE TO MOVE THE KEY AT THE POSITION:",
        "  1D: LEFT OR RIGHT BUTTON, HORIZONTALLY",
        "  2D: X AND Y FOLLOW THE MOUSE",
        "  3D: ROT/TRA/SCA CHOOSE THE TRIPLE; RIGHT BUTTON X AND Y,",
        "      LEFT BUTTON Z",
    };
    // Sixteen lines, 13 rows apart, start at row 30, so the last begins at row 225 and fits the
    // 256-row picture.
    int y = 30;
    for (const char* line : lines) {
        DrawPlainText(s, line, 16, y, 1, kTitle, 256);
        y += 13;
    }
    return s;
}

// An arrow, bright on black: the player adds it onto the panels, so black is clear.
wSurface32 MakeCursor() {
    // Each row string is 11 characters, the picture width. An 'X' becomes white, an 'o' grey, and
    // a space keeps the black cleared before.
    static const char* const kArrow[] = {
        "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
        "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
        "XoX XooX   ", "XX  XooX   ", "X    XooX  ", "     XooX  ", "      XX   ",
    };
    const int height = static_cast<int>(std::size(kArrow));
    wSurface32 s(11, height);
    s.Clear(wPixel32(0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 11; ++x) {
            if (kArrow[y][x] == 'X') s.At(x, y) = wPixel32(255, 255, 255);
            if (kArrow[y][x] == 'o') s.At(x, y) = wPixel32(96, 104, 124);
        }
    return s;
}

}  // namespace

// Writes the configuration first, then the two panels, the help picture and the cursor, and last
// the buttons with their interface list.
void WriteEditorSkin(OutputFiles& out) {
    WriteText(out, "|editor\\editor.ini", SkinConfiguration());
    out.Write("|editor\\skin_haut.tga", Balanced(MakeUpBackground()));
    out.Write("|editor\\skin_left.tga", Balanced(MakeLeftBackground()));
    out.Write("|editor\\help.tga", MakeHelpPicture());
    out.Write("|editor\\souris.tga", MakeCursor());
    WriteButtons(out);
}
