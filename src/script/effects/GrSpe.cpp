/*
 * Init prepares three grids with Init(16). Each Run rotozooms the first two by time, morphs them
 * into the third and draws the texture through it with Poser.
 */
#include "script/effects/GrSpe.h"

#include <cmath>

#include "script/ListParam.h"
#include "script/effects/EffectArgs.h"
#include "script/objects/Surface32Object.h"

void wGrSpe::Init(wListParam& list) {
    wDemoObject::Init(list);
    texture = list.GetAs<wSurface32Object>(TypeParamSurface32, "Texture");
    for (wGrid& g : grids) g.Init(16);
    RefuseSmallPicture(texture->picture, 256, 256, "GrSpe " + name, "texture");
    if (dest) RefuseSmallPicture(dest->picture, wGrid::kAreaWidth, wGrid::kAreaHeight, "GrSpe " + name, "destination");
}

void wGrSpe::Run() {
    if (!dest) return;
    const double t = TimeValue();
    grids[0].Rotozoom(static_cast<float>(std::sin(1.5 * t) * 3.0 + 5.0 * t),
                      static_cast<float>(std::sin(5.0 * t + 1.0) / 2.0 + 1.0), 0, 0);
    grids[1].Rotozoom(static_cast<float>(5.0 * t - 5.0 * std::cos(t)), static_cast<float>(std::sin(3.0 * t) / 3.0 + 0.75),
                      0, 0);
    // The third grid has to be built after the other two in the same Run, because Morph2 reads
    // both of them at their new positions.
    grids[2].Morph2(grids[1], grids[0], static_cast<float>(10.0 * std::sin(t)));
    dest->picture.Poser(texture->picture, grids[2]);
}
