#pragma once
// "Mvt": a motion of nine Numbers, rotation x, y, z (radians), translation x, y, z and
// scale x, y, z. With "val" the motion is a nine-component keyed spline read from that
// file, which sets nine Numbers of the object's own every Run (the part loop never runs
// them); without it the nine Numbers are the parameters rx .. sz and run in the part loop.

#include <array>
#include <memory>

#include "script/DemoObject.h"
#include "script/Spline.h"

class wNumberObject;

class wMvtObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamMvt; }
    std::unique_ptr<wEditorSpline> MakeEditorSpline() override;

    // rx, ry, rz, tx, ty, tz, sx, sy, sz
    std::array<wNumberObject*, 9> numbers{};
    wNumberObject*& rx = numbers[0];
    wNumberObject*& ry = numbers[1];
    wNumberObject*& rz = numbers[2];
    wNumberObject*& tx = numbers[3];
    wNumberObject*& ty = numbers[4];
    wNumberObject*& tz = numbers[5];
    wNumberObject*& sx = numbers[6];
    wNumberObject*& sy = numbers[7];
    wNumberObject*& sz = numbers[8];

    std::unique_ptr<wSpline3d> spline;  // only with "val"

private:
    std::array<std::unique_ptr<wNumberObject>, 9> own_;  // the Numbers a spline sets
};
