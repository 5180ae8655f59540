#pragma once
// "Line": a line or a rectangle from ("X1", "Y1") to ("X2", "Y2") in the colour of "Color",
// by "Mode" (all Numbers, read every Run, truncated toward zero):
//   1  a soft line (effects/SoftLine.h)
//   2  Cadre, the outline of the rectangle
//   3  Rectangle, filled
//   4  RectangleAdds, the colour added with saturation
//   any other value  DrawLine, the plain clipped line

#include "script/DemoObject.h"

class wColorObject;
class wNumberObject;

class wLine : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* x1 = nullptr;
    wNumberObject* y1 = nullptr;
    wNumberObject* x2 = nullptr;
    wNumberObject* y2 = nullptr;
    wColorObject* color = nullptr;
    wNumberObject* mode = nullptr;
};
