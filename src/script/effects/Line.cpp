/*
 * Each Run truncates the four coordinates and Mode from their Numbers and takes the colour, black
 * without one. It then picks one drawing call by Mode, with DrawLine for every other value.
 */
#include "script/effects/Line.h"

#include "effects/SoftLine.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wLine::Init(wListParam& list) {
    wDemoObject::Init(list);
    x1 = list.GetAs<wNumberObject>(TypeParamNumber, "X1");
    y1 = list.GetAs<wNumberObject>(TypeParamNumber, "Y1");
    x2 = list.GetAs<wNumberObject>(TypeParamNumber, "X2");
    y2 = list.GetAs<wNumberObject>(TypeParamNumber, "Y2");
    color = list.GetAs<wColorObject>(TypeParamColor, "Color");
    mode = list.GetAs<wNumberObject>(TypeParamNumber, "Mode");
}

void wLine::Run() {
    if (!dest) return;
    wSurface32& d = dest->picture;
    // The coordinates are reread every frame. A NaN coordinate becomes INT32_MIN instead of an
    // undefined conversion.
    const int a = IntArg(x1), b = IntArg(y1), c = IntArg(x2), e = IntArg(y2);
    const wPixel32 k = ColorArg(color);
    // Mode 1.9 truncates to 1 and draws the soft line. Mode -0.5 truncates to 0 and draws the
    // plain line.
    switch (IntArg(mode)) {
        case 1:
            DrawSoftLine(d, a, b, c, e, k);
            break;
        case 2:
            d.Cadre(a, b, c, e, k);
            break;
        case 3:
            d.Rectangle(a, b, c, e, k);
            break;
        case 4:
            d.RectangleAdds(a, b, c, e, k);
            break;
        default:
            d.DrawLine(a, b, c, e, k);
            break;
    }
}
