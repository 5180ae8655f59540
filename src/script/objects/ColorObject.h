/*
 * Holds a colour parsed once at Init; its Run does nothing, so it stays fixed.
 */
#pragma once
// A colour parameter: "val = rgb(R;G;B)".

#include "gfx2d/Pixel32.h"
#include "script/DemoObject.h"

class wColorObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override {}
    TypeParam GetType() const override { return TypeParamColor; }

    wPixel32 color{0, 0, 0};
};
