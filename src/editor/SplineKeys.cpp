/*
 * Finds the last key at or before a time by scanning every key, and evaluates a keyed spline only
 * after ruling out two cases: a spline with no keys, and a time that falls before the first key
 * once the loop wrap is applied.
 */
#include "editor/SplineKeys.h"

#include <cmath>

int KeyAtOrBefore(const wSpline& spline, float t) {
    int found = -1;
    for (int i = 0; i < spline.KeyCount(); ++i) {
        // Each key at or before t overwrites found, so the last such index wins; a NaN t never
        // compares true and leaves -1.
        if (spline.KeyTime(i) <= t) found = i;
    }
    return found;
}

template <int D>
void EvaluateAt(wKeyedSpline<D>& spline, float t, float (&out)[D]) {
    if (spline.keys.empty()) {
        for (float& v : out) v = 0.0f;
        return;
    }
    // The wrap that evaluation applies, so that the first-key test sees the same time.
    float wrapped = t;
    if (spline.loop == 1) {
        const float q = t / spline.period;
        // This keeps the fractional part of t / period, times period: with period 4 and t 9, q is
        // 2.25 and wrapped is 1; a negative t stays negative, so -1 stays -1 and takes the first
        // key's values.
        wrapped = (q - std::trunc(q)) * spline.period;
    }
    // The negated >= sends a NaN wrapped time to the first key's values too.
    if (!(wrapped >= spline.keys[0].time)) {
        for (int c = 0; c < D; ++c) out[c] = spline.keys[0].v[c].value;
        return;
    }
    spline.Evaluate(t, out);
}

template void EvaluateAt<1>(wKeyedSpline<1>&, float, float (&)[1]);
template void EvaluateAt<2>(wKeyedSpline<2>&, float, float (&)[2]);
template void EvaluateAt<9>(wKeyedSpline<9>&, float, float (&)[9]);
