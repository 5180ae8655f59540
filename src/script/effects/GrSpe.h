#pragma once
// "GrSpe": the picture of "Texture" (a Surface32 of at least 256 x 256) drawn through a
// grid that morphs between two rotozooms turning at different speeds. Every Run, with t
// the object's time:
//   first grid   Rotozoom(sin(1.5 t) 3 + 5 t, sin(5 t + 1) / 2 + 1, 0, 0)
//   second grid  Rotozoom(5 t - 5 cos t, sin(3 t) / 3 + 0.75, 0, 0)
//   third grid   Morph2(second, first, 10 sin t), drawn with Poser
// The destination must be at least 512 x 256. Pictures known to be too small at Init are
// refused, naming the object; later, a frame they do not fit draws nothing.

#include "gfx2d/Grid.h"
#include "script/DemoObject.h"

class wSurface32Object;

class wGrSpe : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* texture = nullptr;
    wGrid grids[3];
};
