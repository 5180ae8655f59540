#pragma once
// A button of the editor's skin: three pictures (normal, mouse over, clicked), a label
// written centred on it with its own font, and the message it sends.
//
// Button file keys: [Font] label font folder, [Type] type text, [Normal], [Over], [Clic]
// pictures (the normal picture's size is the button's size), [Px], [Py] top-left corner,
// [OnOff] 1 for an on/off button, [Label] text, [Message] command name.
//
// A click counts once: the message goes out on the first frame the left button is down
// over the button, not on every frame it is held, so one click on "DEL_KEY" deletes one
// key. An on/off button flips its latch on that first frame (latching sends the message,
// unlatching sends nothing) and, while latched, sends its message every frame.

#include <string>

#include "editor/InterfaceComponent.h"
#include "gfx2d/Font.h"
#include "gfx2d/Surface32.h"
#include "shell/IniFile.h"

class wGraphicInterfaceComponent : public wInterfaceComponent {
public:
    // Where the mouse is and what its buttons do, as the frame sees it.
    enum class State { None, Over, LeftClick, RightClick, MiddleClick };

    void Init(const char* file) override;
    bool Run(wSurface32* dest, int x, int y, int button) override;

    // Over when px < x < px + width and py < y < py + height (edges excluded); button 0
    // over, 1 left click, 2 right click, 3 middle click.
    State StateAt(int x, int y, int button) const;
    // Column and row of the label's top-left on the button: (width - length x character
    // width) / 2 rounded toward minus infinity, (height - character height) / 2 rounded
    // toward zero; the character size is that of the font's "0".
    int LabelX() const;
    int LabelY() const;

    wSurface32 work;  // the picture drawn this frame, the button's size
    wFont font;
    wIniFile description;
    wSurface32 normal, over, clic;
    std::string label;
    unsigned char latched = 0;
    unsigned char onOff = 0;

private:
    // The picture with the label on it, copied to dest at (px, py).
    void Draw(const wSurface32& picture, wSurface32& dest);

    bool held_ = false;  // a mouse button was down over the button in the previous frame
};
