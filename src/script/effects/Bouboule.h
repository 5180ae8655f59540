#pragma once
// "bouboule": outlines of soft balls that merge as they swing about (effects/BallField.h).
// "src" (a Surface8) is the work surface the balls are summed in, cleared every Run; "r"
// (the ball's side, read at Init) and "nbboule" (the ball count, read at Init) shape the
// field, whose paths are drawn at Init from the process-wide random generator; "c1" and
// "c2" (Colors) draw the outer and the inner band; the work surface is placed on the
// destination at ("x", "y"), optional Numbers, 0 when absent.
//
// A side above wBallField::kMaxSide or a count above wBallField::kMaxBalls is refused at
// Init, naming the object.

#include "effects/BallField.h"
#include "script/DemoObject.h"

class wColorObject;
class wNumberObject;
class wSurface8Object;

class wBouboule : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    wSurface8Object* work = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wColorObject* c1 = nullptr;
    wColorObject* c2 = nullptr;
    wBallField field;
};
