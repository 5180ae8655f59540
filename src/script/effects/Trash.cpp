/*
 * Takes three required Numbers and a Color at Init; every Run hands their current values, the
 * object's time and the shared generator RndNext to ShiftRows on the destination.
 */
#include "script/effects/Trash.h"

#include "effects/RowShift.h"
#include "script/Expression.h"
#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wTrash::Init(wListParam& list) {
    wDemoObject::Init(list);
    type = list.GetAs<wNumberObject>(TypeParamNumber, "type");
    power = list.GetAs<wNumberObject>(TypeParamNumber, "power");
    decalage = list.GetAs<wNumberObject>(TypeParamNumber, "decalage");
    color = list.GetAs<wColorObject>(TypeParamColor, "color");
}

void wTrash::Run() {
    if (!dest) return;
    ShiftRows(dest->picture, IntArg(type), TimeValue(), FloatArg(power), FloatArg(decalage), ColorArg(color), &RndNext);
}
