#pragma once
// Editor entries (wEditorSpline) for the three kinds of keyed spline: the script object's
// name, its start time and the spline, which the entry does not own.

#include "script/EditorSpline.h"
#include "script/Spline.h"

template <class S, int Kind>
class wEditorSplineOf : public wEditorSpline {
public:
    int GetKind() const override { return Kind; }
    S* spline = nullptr;
};

using wEditorSpline1d = wEditorSplineOf<wSpline1d, 1>;  // a Number read from a spline file
using wEditorSpline2d = wEditorSplineOf<wSpline2d, 2>;  // a Spline2d object
using wEditorSpline3d = wEditorSplineOf<wSpline3d, 3>;  // a Mvt object with a spline
