#pragma once
// "Dspace": a LightWave object tumbling through space. At Init the object file is loaded
// with its face and point normals ("pomu.lwo", or the optional text parameter "file", so a
// production can keep its objects under its data path). Each Run draws, in the 512 x 256
// area of the destination:
//  - the picture of "image" (a Surface32 of at least 256 x 256) as the far background,
//    repeated across the 512 columns and drifting to the left by one column every two
//    rows of time, wrapping;
//  - the object in front of it, turning about its three axes at different rates, seen from
//    150 units away and environment-mapped with the same picture, so its shine carries
//    the colours of the space around it.
// The destination must be at least 512 x 256; pictures known to be too small at Init are
// refused, naming the object; later, a frame they do not fit draws nothing.

#include "engine3d/Objet3d.h"
#include "script/DemoObject.h"

class wSurface32Object;

class wDspace : public wDemoObject {
public:
    static constexpr const char* kDefaultFile = "pomu.lwo";
    static constexpr float kDistance = 150.0f;

    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* image = nullptr;
    Objet3d object;
};
