/*
 * Reads the designa parameter objects at Init, then on each Run copies their current values into a
 * new wDiscRows, which draws the segments for the object's time.
 */
#include "script/effects/Designa.h"

#include "effects/DiscRows.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wDesigna::Init(wListParam& list) {
    wDemoObject::Init(list);
    auto number = [&](const char* n) { return list.GetAs<wNumberObject>(TypeParamNumber, n); };
    dir = number("Dir");
    x = number("X");
    y = number("Y");
    nb = number("nb");
    taille = number("Taille");
    rayon = number("Rayon");
    color = list.GetAs<wColorObject>(TypeParamColor, "color");
}

void wDesigna::Run() {
    if (!dest) return;
    wDiscRows rows;
    // Dir, X and Y are truncated toward zero, while nb, Taille and Rayon stay floats. A null
    // Number reads as 0 and a null colour as black.
    rows.dir = IntArg(dir);
    rows.x = IntArg(x);
    rows.y = IntArg(y);
    rows.nb = FloatArg(nb);
    rows.taille = FloatArg(taille);
    rows.rayon = FloatArg(rayon);
    rows.colour = ColorArg(color);
    rows.Draw(dest->picture, TimeValue());
}
