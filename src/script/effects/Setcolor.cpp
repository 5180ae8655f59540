/*
 * Takes the required Color "color" at Init and, every Run, clears the destination picture to it
 * when there is one.
 */
#include "script/effects/Setcolor.h"

#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wSetcolor::Init(wListParam& list) {
    wDemoObject::Init(list);
    color = list.GetAs<wColorObject>(TypeParamColor, "color");
}

void wSetcolor::Run() {
    if (dest) dest->picture.Clear(ColorArg(color));
}
