#pragma once
// "tirelum": light trails over the destination (effects/LightTrail.h). "type" 1 smears the
// bright pixels to the right, fading by "power" per pixel; any other type adds the fading
// smear of everything seen so far in the row onto each pixel. Both are Numbers read every
// Run; power is taken modulo 256.

#include "script/DemoObject.h"

class wNumberObject;

class wTirelum : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* type = nullptr;
    wNumberObject* power = nullptr;
};
