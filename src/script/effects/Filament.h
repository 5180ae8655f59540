#pragma once
// "Filament": three strands waving across the destination, each drawn by adding the
// columns of the picture of "Filament" (a Surface32: a glowing vertical line per column
// works best) at the strand's height (effects/Strands.h). With "barre" (an optional
// Surface32) three more strands of the barre picture braid through the middle, at half the
// swing. Any picture sizes: the strands run over the smallest width.

#include "script/DemoObject.h"

class wSurface32Object;

class wFilament : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface32Object* barre = nullptr;
    wSurface32Object* filament = nullptr;
};
