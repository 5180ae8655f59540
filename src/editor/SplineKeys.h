#pragma once
// The keys the editor works on, and the spline's value where it shows one, both safe at
// any music position: before a spline's first key (where evaluating would be a fatal
// error) and on a spline without keys.

#include "script/Spline.h"

// Index of the last key whose time is not after t; -1 when there is none (no keys, or t
// before the first key, NaN included).
int KeyAtOrBefore(const wSpline& spline, float t);

// The spline's values at t (wrapped into the period when it loops, as playing does).
// Before the first key the first key's values hold; a spline without keys gives 0.
template <int D>
void EvaluateAt(wKeyedSpline<D>& spline, float t, float (&out)[D]);

extern template void EvaluateAt<1>(wKeyedSpline<1>&, float, float (&)[1]);
extern template void EvaluateAt<2>(wKeyedSpline<2>&, float, float (&)[2]);
extern template void EvaluateAt<9>(wKeyedSpline<9>&, float, float (&)[9]);
