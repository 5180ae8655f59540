#pragma once
// A 32-bit picture parameter. This first version makes pictures of a given size
// ("val = taille(W;H)"); the built-in "default" is a Surface32 object whose picture the
// script points at the frame every frame.

#include "gfx2d/Surface32.h"
#include "script/DemoObject.h"

class wSurface32Object : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam GetType() const override { return TypeParamSurface32; }

    wSurface32 picture;
};
