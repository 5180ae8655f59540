/*
 * Binds the three maps, the ceiling, the fog and the camera Numbers at Init, checks that the maps
 * and the destination are large enough, then builds the landscape once from copies of the maps;
 * every Run draws it from the camera's current height, position, angle and field of view.
 */
#include "script/effects/Voxel.h"

#include <string>

#include "effects/EffectMath.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/ScriptLocation.h"
#include "script/objects/ColorObject.h"
#include "script/objects/Surface32Object.h"

void wVoxelEffect::Init(wListParam& list) {
    wDemoObject::Init(list);
    auto* mapcoul = list.GetAs<wSurface32Object>(TypeParamSurface32, "mapcoul");
    auto* maphaut = list.GetAs<wSurface32Object>(TypeParamSurface32, "maphaut");
    auto* mapsky = list.GetAs<wSurface32Object>(TypeParamSurface32, "mapsky");
    hauteur = list.GetAs<wNumberObject>(TypeParamNumber, "hauteur");
    auto* hauteursky = list.GetAs<wNumberObject>(TypeParamNumber, "hauteursky");
    posx = list.GetAs<wNumberObject>(TypeParamNumber, "posx");
    posy = list.GetAs<wNumberObject>(TypeParamNumber, "posy");
    angle = list.GetAs<wNumberObject>(TypeParamNumber, "angle");
    fov = list.GetAs<wNumberObject>(TypeParamNumber, "fov");
    auto* fog = list.GetAs<wColorObject>(TypeParamColor, "fog");
    CheckMap(mapcoul, "mapcoul");
    CheckMap(maphaut, "maphaut");
    CheckMap(mapsky, "mapsky");
    const wSurface32* out = dest ? &dest->picture : nullptr;
    // The destination must be at least twice kColumns wide and kScreenHeight tall; an empty
    // destination is let through.
    if (out && !out->Empty() && (out->width < 2 * wVoxel::kColumns || out->height < wVoxel::kScreenHeight)) {
        ScriptError("Voxel " + name + ": destination de " + std::to_string(out->width) + " x " +
                        std::to_string(out->height) + ", plus petite que 512 x 256",
                    "Voxel impossible");
    }
    // Both are run before their values are read so voxel.Init gets them current; they are not kept
    // as fields, so later changes never reach the landscape.
    hauteursky->Run();
    fog->Run();
    voxel.Init(mapcoul->picture, mapsky->picture, maphaut->picture, TruncToInt32(hauteursky->value), fog->color);
}

void wVoxelEffect::CheckMap(const wSurface32Object* map, const char* param) const {
    // A map that fits returns at once; otherwise the error names the parameter and the map's size.
    if (wVoxel::MapFits(map->picture)) return;
    ScriptError("Voxel " + name + ": " + param + " de " + std::to_string(map->picture.width) + " x " +
                    std::to_string(map->picture.height) + ", plus petite que 512 x 512",
                "Voxel impossible");
}

void wVoxelEffect::Run() {
    if (!dest) return;
    // Positions wrap like the map (2^32 is a whole number of maps), so a camera flying on
    // for ever keeps its view.
    voxel.Run(dest->picture, TruncToInt32(hauteur->value), WrapToInt32(posx->value), WrapToInt32(posy->value),
              angle->value, fov->value);
}
