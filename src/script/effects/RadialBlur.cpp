/*
 * Each Run rebuilds the shared gRadialBlur weight table from five current Numbers, then applies it
 * to the destination around the truncated Mvtx, Mvty centre.
 */
#include "script/effects/RadialBlur.h"

#include "effects/EffectMath.h"
#include "effects/RadialBlur.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/objects/Surface32Object.h"

void wRadialBlurEffect::Init(wListParam& list) {
    wDemoObject::Init(list);
    mvtx = list.GetAs<wNumberObject>(TypeParamNumber, "Mvtx");
    mvty = list.GetAs<wNumberObject>(TypeParamNumber, "Mvty");
    distx = list.GetAs<wNumberObject>(TypeParamNumber, "Distx");
    disty = list.GetAs<wNumberObject>(TypeParamNumber, "Disty");
    power = list.GetAs<wNumberObject>(TypeParamNumber, "Power");
    ajout = list.GetAs<wNumberObject>(TypeParamNumber, "ajout");
    type = list.GetAs<wNumberObject>(TypeParamNumber, "Type");
}

void wRadialBlurEffect::Run() {
    if (!dest) return;
    // The table is process-wide, so it is rebuilt right before Apply on every Run. This keeps this
    // object's weights whatever was built into the table in between.
    gRadialBlur.BuildTable(distx->value, disty->value, power->value, ajout->value, type->value);
    gRadialBlur.Apply(dest->picture, TruncToInt32(mvtx->value), TruncToInt32(mvty->value));
}
