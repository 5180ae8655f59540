#pragma once
// "Spline2d": a two-component keyed spline read from the file named by "val"; every Run
// evaluates it at the object's time and keeps the point, which "splinex(" and "spliney("
// Numbers read and the editor edits.

#include "script/DemoObject.h"
#include "script/Spline.h"

class wSpline2dObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamSpline2d; }
    std::unique_ptr<wEditorSpline> MakeEditorSpline() override;

    wSpline2d spline;
    float x = 0.0f;  // current point
    float y = 0.0f;
};
