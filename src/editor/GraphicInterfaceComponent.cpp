/*
 * A skinned button. Init reads its description file for pictures, position, label and message. Run
 * is called each frame: it picks a picture from the mouse, draws it into dest at (px, py) and says
 * whether to send the message. held_ makes a held click send only once. For OnOff buttons, latched
 * keeps the button drawn clicked and sending every frame until the next left press.
 */
#include "editor/GraphicInterfaceComponent.h"

#include <cstring>
#include <string>

#include "editor/EditorInterface.h"
#include "editor/SkinKeys.h"
#include "shell/Error.h"

namespace {

// Division rounded toward minus infinity.
int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

void LoadPicture(wSurface32& picture, const wIniFile& ini, const char* key) {
    picture.Load(SkinText(ini, key));
    // An empty picture is a fatal error naming the description file and the key.
    if (picture.Empty()) Error(ini.GetFileName() + ": the picture of " + key + " is empty");
}

}  // namespace

void wGraphicInterfaceComponent::Init(const char* file) {
    description.LoadFromFile(file);
    font.Load(SkinText(description, "[Font]"));
    if (const char* t = description.GetString("[Type]")) type = t;
    LoadPicture(normal, description, "[Normal]");
    // The button's size and hit box come from the normal picture; the over and click pictures may
    // differ in size.
    width = normal.width;
    height = normal.height;
    px = SkinInt(description, "[Px]");
    py = SkinInt(description, "[Py]");
    work = wSurface32(width, height);
    LoadPicture(over, description, "[Over]");
    LoadPicture(clic, description, "[Clic]");

    wIniFile skin;
    // The editor skin is read again so the buttons get the same colour balance as the panels.
    skin.LoadFromFile(wEditorInterface::kSkinFile);
    const int r = SkinInt(skin, "[SkinR]"), g = SkinInt(skin, "[SkinV]"), b = SkinInt(skin, "[SkinB]");
    wEditorInterface::balanceRGBcolor(&normal, r, g, b);
    wEditorInterface::balanceRGBcolor(&over, r, g, b);
    wEditorInterface::balanceRGBcolor(&clic, r, g, b);

    // Only a value of exactly 1 makes the button a toggle.
    onOff = description.GetNumber("[OnOff]") == 1.0f;
    const char* text = description.GetString("[Label]");
    label = text ? text : "";
    const char* name = description.GetString("[Message]");
    messageName = name ? name : "";
    // The name is fixed here; Run changes only the event.
    message.SetName(messageName.c_str());
    message.SetEvent("_NONE");
}

wGraphicInterfaceComponent::State wGraphicInterfaceComponent::StateAt(int x, int y, int button) const {
    // For px = 10 and width = 20, x from 11 to 29 counts as inside.
    const bool inside = px < x && x < px + width && py < y && y < py + height;
    if (!inside) return State::None;
    switch (button) {
        case 1: return State::LeftClick;
        case 2: return State::RightClick;
        case 3: return State::MiddleClick;
        default: return State::Over;  // up, or a value no mouse gives
    }
}

int wGraphicInterfaceComponent::LabelX() const {
    const int length = static_cast<int>(label.size());
    // The label is centred using the width of the first glyph. With width 80 and five 8-pixel
    // glyphs the label starts at 20. With eleven glyphs it starts at -4.
    return FloorHalf(width - length * font.glyphs[0].width);
}

int wGraphicInterfaceComponent::LabelY() const { return (height - font.glyphs[0].height) / 2; }

bool wGraphicInterfaceComponent::Run(wSurface32* dest, int x, int y, int button) {
    if (!enabled) {
        // A disabled button draws nothing and sends nothing, even while latched. Resetting held_
        // makes a click still held when it is re-enabled count as a new press.
        held_ = false;
        return false;
    }
    const State state = StateAt(x, y, button);
    const bool clicked = state == State::LeftClick || state == State::RightClick || state == State::MiddleClick;
    // press is true only on the first frame of a click. Holding the button down for three frames
    // sends on the first frame only.
    const bool press = clicked && !held_;
    held_ = clicked;

    bool send = false;
    const wSurface32* picture = &clic;
    switch (state) {
        case State::None:
            picture = &normal;
            message.SetEvent("_NONE");
            break;
        case State::Over:
            picture = &over;
            message.SetEvent("_OVER");
            break;
        case State::RightClick:
        case State::MiddleClick:
            message.SetEvent(state == State::RightClick ? "_RCLIC" : "_MCLIC");
            send = press;
            break;
        case State::LeftClick:
            message.SetEvent("_LCLIC");
            if (press && onOff) {
                // For a toggle, the first press latches and sends; the next left press unlatches
                // and sends nothing.
                latched = !latched;
                send = latched;
            } else {
                send = press;
            }
            break;
    }
    Draw(*picture, *dest);
    // While latched, the click picture covers whatever state was drawn, and true is returned every
    // frame, so the message is queued in each frame.
    if (latched) {
        Draw(clic, *dest);
        return true;
    }
    return send;
}

void wGraphicInterfaceComponent::Draw(const wSurface32& picture, wSurface32& dest) {
    // Over and click pictures of another size than the normal one lie on the normal one.
    if (&picture != &normal && (picture.width != width || picture.height != height)) work.Copy(normal, 0, 0);
    work.Copy(picture, 0, 0);
    if (!label.empty()) font.TextOut(work, label.c_str(), LabelX(), LabelY());
    dest.Copy(work, px, py);
}
