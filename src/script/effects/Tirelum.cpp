/*
 * Takes the required Numbers "type" and "power" at Init and, every Run, hands their current values
 * to LightTrail on the destination picture.
 */
#include "script/effects/Tirelum.h"

#include "effects/LightTrail.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wTirelum::Init(wListParam& list) {
    wDemoObject::Init(list);
    type = list.GetAs<wNumberObject>(TypeParamNumber, "type");
    power = list.GetAs<wNumberObject>(TypeParamNumber, "power");
}

void wTirelum::Run() {
    if (dest) LightTrail(dest->picture, IntArg(type), ByteArg(power));
}
