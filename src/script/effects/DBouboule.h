#pragma once
// "DBouboule": three soap bubbles drifting over the picture of "image" (a Surface32 of at
// least 256 x 256, kept from Init), each magnifying what lies under it and lit on its rim
// and by a highlight (effects/LitGrid.h, Bubbles at the object's time). The destination
// must be at least 512 x 256. Pictures known to be too small at Init are refused, naming
// the object; later, a frame they do not fit draws nothing.

#include "effects/LitGrid.h"
#include "script/DemoObject.h"

class wSurface32Object;

class wDBouboule : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* image = nullptr;
    wLitGrid grid;
};
