#pragma once
// "Voxel": a landscape flown over (effects/Voxel.h), drawn into the destination picture
// (at least 512 x 256) every frame. Parameters:
//   mapcoul      Surface32, the ground colours: 512 x 512 (a larger picture gives its
//                top-left corner), wrapping around
//   maphaut      Surface32, the ground heights in its r byte (0..255), 512 x 512
//   mapsky       Surface32, the sky, 512 x 512, spread over a plane at the ceiling
//   hauteursky   Number, read once at Init: the ceiling, in height units (0..255 is the
//                ground's range; 200..300 leaves room to fly)
//   fog          Color, read once at Init: what the far ground and the horizon fade into
//   hauteur      Number, the camera height in 1/65536 of a height unit (kept 8 units
//                above the ground and 8 below the ceiling)
//   posx, posy   Numbers, the camera position in 1/65536 of a map pixel (65536 is one
//                pixel, the map repeats every 33554432 and any value is taken modulo 2^32)
//   angle        Number, read and ignored: the camera looks along its travel since the
//                last frame (straight along x when it stands still)
//   fov          Number, half the field of view in radians (0.785 is a quarter turn in all)
//
// The three maps must be at least 512 x 512 when the script loads: a smaller (or still
// empty) picture is a fatal error naming the object. They are copied once, at Init.

#include "effects/Voxel.h"
#include "script/DemoObject.h"

class wNumberObject;
class wSurface32Object;

class wVoxelEffect : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wVoxel voxel;
    wNumberObject* hauteur = nullptr;
    wNumberObject* posx = nullptr;
    wNumberObject* posy = nullptr;
    wNumberObject* angle = nullptr;
    wNumberObject* fov = nullptr;

private:
    void CheckMap(const wSurface32Object* map, const char* param) const;
};
