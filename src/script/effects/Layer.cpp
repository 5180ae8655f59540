/*
 * Init reads Mode once and fetches only the parameters that mode uses, so the fields of other
 * modes stay null. Run switches on the stored mode to pick one blit of Source at the truncated x,
 * y. The three blur modes share Blur, which reads the radius and the border colour. Init ends by
 * checking any surf8 against Source.
 */
#include "script/effects/Layer.h"

#include <string>

#include "gfx2d/Transparence.h"
#include "script/ListParam.h"
#include "script/ScriptLocation.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/Surface8Object.h"
#include "shell/Error.h"

void wLayer::Init(wListParam& list) {
    wDemoObject::Init(list);
    // Mode is truncated here, once: later changes to the Number do not change the blit. A NaN or
    // out-of-range value becomes INT32_MIN, which falls to the default Copy.
    mode = IntArg(list.GetAs<wNumberObject>(TypeParamNumber, "Mode"));
    x = list.GetAs<wNumberObject>(TypeParamNumber, "x");
    y = list.GetAs<wNumberObject>(TypeParamNumber, "y");
    source = list.GetAs<wSurface32Object>(TypeParamSurface32, "Source");
    auto number = [&](const char* n) { return list.GetAs<wNumberObject>(TypeParamNumber, n); };
    auto colour = [&](const char* n) { return list.GetAs<wColorObject>(TypeParamColor, n); };
    switch (mode) {
        case 2:
        case 7:
            level = number("level");
            break;
        case 3:
            surf8 = list.GetAs<wSurface8Object>(TypeParamSurface8, "surf8");
            break;
        case 4:
            surf8 = list.GetAs<wSurface8Object>(TypeParamSurface8, "surf8");
            level = number("SpriteLevel");
            break;
        case 5:
            color = colour("SpriteColor");
            break;
        case 8:
            radius = number("NbPoint");
            color = colour("SpriteColor");
            break;
        case 9:
        case 11:
            radius = number("nbpoint");
            color = colour("color");
            level = number("level");
            break;
        case 10:
            px = number("Px");
            py = number("Py");
            break;
        case 12:
            // Builds the names old1, old2 and old3 for old[0], old[1] and old[2].
            for (int k = 0; k < 3; ++k) {
                const std::string n = "old" + std::to_string(k + 1);
                old[k] = list.GetAs<wSurface32Object>(TypeParamSurface32, n.c_str());
            }
            level = number("level");
            break;
        case 13:
            radius = number("nbpoint");
            break;
        default:
            break;
    }
    CheckLut();
}

void wLayer::CheckLut() const {
    // Only modes 3 and 4 fetch surf8, so only they are checked. An empty Source or lut is passed
    // over here, and Run does not check the sizes again.
    if (!surf8) return;
    const wSurface32& s = source->picture;
    const wSurface8& lut = surf8->picture;
    if (s.Empty() || lut.Empty()) return;
    if (lut.width != s.width || lut.height != s.height) {
        ScriptError("Layer " + name + ": surf8 (" + std::to_string(lut.width) + " x " + std::to_string(lut.height) +
                        ") n'a pas la taille de Source (" + std::to_string(s.width) + " x " +
                        std::to_string(s.height) + ")",
                    "Layer impossible");
    }
}

void wLayer::Blur(wSurface32& d, const wSurface32& s, int X, int Y) const {
    const int n = IntArg(radius);
    // A radius of 0 passes. Only a negative one is reported, including the INT32_MIN that a NaN
    // radius gives.
    if (n < 0) Error("nbpt=0", "Layer " + name);
    const wPixel32 border = ColorArg(color);
    // Only modes 8, 9 and 11 call Blur. 8 blurs without the transparency table, 9 uses it with the
    // level, and 11 reaches the last branch.
    if (mode == 8) {
        d.blurh(s, X, Y, n, border);
    } else if (mode == 9) {
        d.BlurHTransparence(s, gTransparence, ByteArg(level), X, Y, n, border);
    } else {
        d.BlurHTransparenceAdds(s, gTransparence, ByteArg(level), X, Y, n, border);
    }
}

void wLayer::Run() {
    if (!dest) return;
    wSurface32& d = dest->picture;
    const wSurface32& s = source->picture;
    // The position is reread every frame, unlike Mode.
    const int X = IntArg(x), Y = IntArg(y);
    switch (mode) {
        case 0:
            d.prod(s, X, Y);
            break;
        case 1:
            d.CopyAdds(s, X, Y);
            break;
        case 2:
            d.CopyTransparence(s, gTransparence, ByteArg(level), X, Y);
            break;
        case 3:
            d.CopyTransparenceFromSurface8(s, surf8->picture, gTransparence, X, Y);
            break;
        case 4:
            d.CopySpriteFromSurface8(s, surf8->picture, gTransparence, ByteArg(level), X, Y);
            break;
        case 5:
            d.Copy(s, ColorArg(color), X, Y);
            break;
        case 7:
            d.CopyTransparenceAdss(s, gTransparence, ByteArg(level), X, Y);
            break;
        case 8:
        case 9:
        case 11:
            Blur(d, s, X, Y);
            break;
        case 10:
            d.CopyScaled(s, FloatArg(px), FloatArg(py), X, Y);
            break;
        case 12:
            d.CopyTransparenceCycle3(gTransparence, old[0]->picture, old[1]->picture, old[2]->picture,
                                     ByteArg(level), X, Y);
            break;
        // Mode 13 reads nbpoint at Init but draws exactly like 6.
        default:  // 6, 13 and every other value
            d.Copy(s, X, Y);
            break;
    }
}
