/*
 * Checks the sizes at Init. Each Run sets the grid's ripple phase from the object's time, then
 * draws the picture through the grid.
 */
#include "script/effects/Dvague.h"

#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wDvague::Init(wListParam& list) {
    wDemoObject::Init(list);
    image = list.GetAs<wSurface32Object>(TypeParamSurface32, "image");
    const std::string who = "Dvague " + name;
    RefuseSmallPicture(image->picture, wLitGrid::kTextureSide, wLitGrid::kTextureSide, who, "image");
    if (dest) RefuseSmallPicture(dest->picture, wLitGrid::kAreaWidth, wLitGrid::kAreaHeight, who, "destination");
}

void wDvague::Run() {
    if (!dest) return;
    // The phase grows by 0.4 per unit of time, so at t = 10 it is 4.
    grid.Ripple(TimeValue() * 0.4f);
    grid.Draw(dest->picture, image->picture);
}
