#pragma once
// A Number: a parameter object whose value is recomputed every frame from its number source
// (NumberSource.h): a constant, an expression of the time, the mouse, a Bezier path, a
// Spline2d object's point or a keyed spline. With an "event" it switches once, for good,
// to the value of the Number "num" when that event fires.
//
// The value of the built-in "t" is written directly by the script. The nine Numbers a Mvt
// object makes for itself have no source: only their Mvt sets their values.

#include <memory>

#include "script/DemoObject.h"
#include "script/NumberSource.h"

class wEventObject;

class wNumberObject : public wDemoParam {
public:
    void Init(wListParam& list) override;
    void Run() override;
    TypeParam GetType() const override { return TypeParamNumber; }
    // An entry for the keyed spline of a "spline(" Number; nullptr for other sources.
    std::unique_ptr<wEditorSpline> MakeEditorSpline() override;

    // A constant source: value and every Run give v.
    void SetConstant(float v);

    float value = 0.0f;  // what users of the Number read
    std::unique_ptr<wNumberSource> source;
    wEventObject* event = nullptr;  // optional switch event
    wNumberObject* num = nullptr;   // the Number switched to; set with event
    bool switched = false;
};
