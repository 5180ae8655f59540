/*
 * Computes the cubic pieces of keyed splines and evaluates, inserts and deletes keys. PreCalc
 * fills each key's coefficients from its neighbours and has to run again after any key change;
 * DeleteKey and InsertKey call it themselves. Evaluate and FindKey share one cursor that starts
 * from where it last stood, so nearby times walk only a few keys.
 */
#include "script/Spline.h"

#include <cmath>

#include "shell/Error.h"

void wSKeyValue::PreCalc(wSType type, float time, float valueavant, float timeavant,
                         float valueapres, float timeapres, float valueapres2, float timeapres2) {
    const float p0 = value;
    const float t0 = time;
    // A constant key, or one with no next key (passed at the key's own time), gives the flat cubic
    // d = value, and no division by a zero duration takes place.
    if (type == kSTypeConstant || timeapres == t0) {
        a = b = c = 0.0f;
        d = p0;
        return;
    }
    const float p1 = valueapres;
    const float t1 = timeapres;
    // Each end's tangent is the slope across its neighbours (before to next, this to after-next);
    // a missing neighbour falls back to the chord.
    const float chord = (p1 - p0) / (t1 - t0);
    const float slope0 = timeavant != t0 ? (p1 - valueavant) / (t1 - timeavant) : chord;
    const float slope1 = timeapres2 != t0 ? (valueapres2 - p0) / (timeapres2 - t0) : chord;
    const float m0 = (t1 - t0) * slope0;
    const float m1 = (t1 - t0) * slope1;
    d = p0;
    c = m0;
    // d and c set the value and tangent at u = 0; b and a make the value p1 and the tangent m1 at
    // u = 1. Example: p0 = 0, p1 = 3 over one row with no neighbours gives both tangents 3, b = 9
    // - 6 - 3 = 0 and a = 0, so value(u) = 3u.
    b = 3.0f * (p1 - p0) - 2.0f * m0 - m1;
    a = p1 - (b + p0 + m0);
}

float wSpline::Wrap(float t) const {
    if (loop != 1) return t;
    // Keeps the fractional part of t/period: t = 25 with period 10 gives 5. trunc rounds towards
    // zero, so a negative t stays negative.
    const float q = t / period;
    return (q - std::trunc(q)) * period;
}

template <int D>
void wKeyedSpline<D>::SetKeyValue(int index, int component, float value) {
    if (component < 0 || component >= D) Error("index spline1d trash");
    keys[static_cast<size_t>(index)].v[component].value = value;
}

template <int D>
float wKeyedSpline<D>::KeyValue(int index, int component) const {
    if (component < 0 || component >= D) Error("index spline1d trash");
    return keys[static_cast<size_t>(index)].v[component].value;
}

template <int D>
void wKeyedSpline<D>::AppendKey(float time, const float extra[3], wSType type) {
    wSKey<D>& k = keys.emplace_back();
    k.time = time;
    k.type = type;
    for (int e = 0; e < 3; ++e) k.extra[e] = extra[e];
}

template <int D>
void wKeyedSpline<D>::PreCalc() {
    cursor = 0;
    const int n = KeyCount();
    for (int i = 0; i < n; ++i) {
        wSKey<D>& k = keys[static_cast<size_t>(i)];
        // Absent neighbours stand at the key's own time.
        const wSKey<D>* prev = i > 0 ? &keys[static_cast<size_t>(i - 1)] : nullptr;
        const wSKey<D>* next = i + 1 < n ? &keys[static_cast<size_t>(i + 1)] : nullptr;
        const wSKey<D>* next2 = i + 2 < n ? &keys[static_cast<size_t>(i + 2)] : nullptr;
        for (int c = 0; c < D; ++c) {
            k.v[c].PreCalc(k.type, k.time,
                           prev ? prev->v[c].value : 0.0f, prev ? prev->time : k.time,
                           next ? next->v[c].value : 0.0f, next ? next->time : k.time,
                           next2 ? next2->v[c].value : 0.0f, next2 ? next2->time : k.time);
        }
        // The last key's piece is constant, so its 1 only keeps u finite.
        k.invduration = next ? 1.0f / (next->time - k.time) : 1.0f;
    }
}

template <int D>
void wKeyedSpline<D>::MoveCursor(float t) {
    const int last = KeyCount() - 1;
    if (t < keys[0].time) Error("annot set spline::currenttime before the first key");
    // An out-of-range cursor restarts at the last key, then walks back and forward. With keys at
    // 0, 10 and 20, cursor 0 and t = 15, it ends at 1.
    if (cursor > last || cursor < 0) cursor = last;
    while (cursor > 0 && t < keys[static_cast<size_t>(cursor)].time) --cursor;
    while (cursor < last && t >= keys[static_cast<size_t>(cursor + 1)].time) ++cursor;
}

template <int D>
int wKeyedSpline<D>::FindKey() {
    if (keys.empty()) return -1;
    MoveCursor(currenttime);
    return cursor;
}

template <int D>
void wKeyedSpline<D>::Evaluate(float t, float out[D]) {
    t = Wrap(t);
    currenttime = t;
    if (keys.empty()) {
        for (int c = 0; c < D; ++c) out[c] = 0.0f;
        return;
    }
    MoveCursor(t);
    const wSKey<D>& k = keys[static_cast<size_t>(cursor)];
    // Past the last key u exceeds 1, but that piece is constant, so the value holds.
    const float u = (t - k.time) * k.invduration;
    for (int c = 0; c < D; ++c) out[c] = k.v[c].Eval(u);
}

template <int D>
void wKeyedSpline<D>::DeleteKey() {
    if (keys.empty() || cursor < 0 || cursor >= KeyCount()) return;
    keys.erase(keys.begin() + cursor);
    PreCalc();
}

template <int D>
void wKeyedSpline<D>::InsertKey(float t) {
    wSKey<D> key;
    key.time = t;
    // The new key keeps the curve where it is; in front of the first key (where the curve
    // is not defined) it repeats the first key's values.
    if (!keys.empty() && t < keys[0].time) {
        for (int c = 0; c < D; ++c) key.v[c].value = keys[0].v[c].value;
    } else {
        float values[D];
        Evaluate(t, values);
        for (int c = 0; c < D; ++c) key.v[c].value = values[c];
    }
    // After the last key whose time is not after t; at the front when every key is after t.
    int found = -1;
    for (int i = 0; i < KeyCount(); ++i) {
        if (keys[static_cast<size_t>(i)].time <= t) found = i;
    }
    // A key already at exactly t is kept as it is.
    if (found >= 0 && keys[static_cast<size_t>(found)].time == t) return;
    keys.insert(keys.begin() + (found + 1), key);
    // True only when the new key went to the end. With period 10, a key at 12 makes the period 12.
    if (found + 1 == KeyCount() - 1 && period < t) {
        period = t;
        invperiod = 1.0f / period;
    }
    PreCalc();
}

template class wKeyedSpline<1>;
template class wKeyedSpline<2>;
template class wKeyedSpline<9>;
