#pragma once
// "Surface8": an 8-bit picture, "val = taille(W;H)" or "val = file(PATH)" (loaded and
// turned into grey bytes).

#include "gfx2d/Surface8.h"
#include "script/DemoObject.h"

class wSurface8Object : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam GetType() const override { return TypeParamSurface8; }

    wSurface8 picture;
};
