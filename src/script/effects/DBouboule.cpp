/*
 * Checks the picture sizes once at Init, so Run can bubble the grid and draw it without checking
 * again.
 */
#include "script/effects/DBouboule.h"

#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wDBouboule::Init(wListParam& list) {
    wDemoObject::Init(list);
    image = list.GetAs<wSurface32Object>(TypeParamSurface32, "image");
    const std::string who = "DBouboule " + name;
    RefuseSmallPicture(image->picture, wLitGrid::kTextureSide, wLitGrid::kTextureSide, who, "image");
    // A missing destination is accepted here, and Run then skips.
    if (dest) RefuseSmallPicture(dest->picture, wLitGrid::kAreaWidth, wLitGrid::kAreaHeight, who, "destination");
}

void wDBouboule::Run() {
    if (!dest) return;
    grid.Bubbles(TimeValue());
    grid.Draw(dest->picture, image->picture);
}
