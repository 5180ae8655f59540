/*
 * Keeps the Filament picture and the optional barre picture, and each Run passes them with the
 * object's time to DrawStrands. A missing barre is passed as a null pointer.
 */
#include "script/effects/Filament.h"

#include "effects/Strands.h"
#include "script/ListParam.h"
#include "script/objects/Surface32Object.h"

void wFilament::Init(wListParam& list) {
    wDemoObject::Init(list);
    barre = list.GetOptionalAs<wSurface32Object>(TypeParamSurface32, "barre");
    filament = list.GetAs<wSurface32Object>(TypeParamSurface32, "Filament");
}

void wFilament::Run() {
    if (!dest) return;
    DrawStrands(dest->picture, filament->picture, barre ? &barre->picture : nullptr, TimeValue());
}
