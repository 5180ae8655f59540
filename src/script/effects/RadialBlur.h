#pragma once
// "RadialBlur": blurs the destination picture in place, outward from a centre, with the
// process-wide radial blur (effects/RadialBlur.h). Parameters, all Numbers:
//   Mvtx, Mvty       the centre, in pixels (clamped one pixel inside the picture)
//   Distx, Disty     how much the horizontal and vertical neighbours weigh (0: nothing)
//   Power            overall brightness (1 keeps it)
//   ajout            extra weight of the pixel itself (0: none)
//   Type             0 .. 1: from the neighbours along the direction to the centre to the
//                    ones across it
// Every Run rebuilds the shared weight table from the current values, then applies it.
// A destination larger than the shared map (512 x 256) is left untouched.

#include "script/DemoObject.h"

class wNumberObject;

class wRadialBlurEffect : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wNumberObject* mvtx = nullptr;
    wNumberObject* mvty = nullptr;
    wNumberObject* distx = nullptr;
    wNumberObject* disty = nullptr;
    wNumberObject* power = nullptr;
    wNumberObject* ajout = nullptr;
    wNumberObject* type = nullptr;
};
