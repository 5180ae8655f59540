#pragma once
// "Dvague": ripples running out from the middle of the destination over the picture of
// "image" (a Surface32 of at least 256 x 256), their crests lit (effects/LitGrid.h,
// Ripple with phase time x 0.4). The destination must be at least 512 x 256. Pictures known
// to be too small at Init are refused, naming the object; later, a frame they do not fit
// draws nothing.

#include "effects/LitGrid.h"
#include "script/DemoObject.h"

class wSurface32Object;

class wDvague : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* image = nullptr;
    wLitGrid grid;
};
