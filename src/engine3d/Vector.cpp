#include "engine3d/Vector.h"

#include <cmath>
#include <cstdio>

namespace {
// The length, with the guard for squared lengths that are not positive.
float GuardedLength(const vector& v) {
    float s = v.x * v.x + v.y * v.y + v.z * v.z;
    if (s <= 0.0f) s = 0.1f;
    return std::sqrt(s);
}
}  // namespace

vector vector::normalize() {
    *this = *this * (1.0f / GuardedLength(*this));
    return *this;
}

vector vector::normalize(float L) {
    *this = *this * (L / GuardedLength(*this));
    return *this;
}

void vector::Print() const { std::printf("x: %f   y: %f   z:%f\n", x, y, z); }
