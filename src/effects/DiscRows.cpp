/*
 * Draws the disc rows segment by segment. Count gives each segment's disc count, and a sine of i +
 * t capped at kMaxRadius gives its radius. After each segment the start moves one taille across
 * the row direction.
 */
#include "effects/DiscRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx2d/Surface32.h"

namespace {

int TruncToInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

float wDiscRows::Count(int i, float t) {
    const float s = static_cast<float>(i / 3.0 + t);
    return static_cast<float>(std::sin(std::sin(s) + s) + std::sin(s * 1.3 + std::sin(s + 1.0) + 1.0) + 2.0);
}

void wDiscRows::Draw(wSurface32& dest, float t) const {
    if (dest.Empty()) return;
    int px = x, py = y;
    for (int i = 0; i < kMaxSegments && i < nb; ++i) {
        const float n = Count(i, t);
        // The radius runs from rayon / 2 to rayon before the cap: with rayon 40 and sin(i + t) = 0
        // it is 30.
        const float r = std::min(kMaxRadius, static_cast<float>((std::sin(i + t) + 3.0) * rayon * 0.25));
        // The position along the segment and the fixed one across it.
        auto disc = [&](int k, float radius) {
            const float along = k * taille + static_cast<float>(dir == 0 ? px : py);
            if (dir == 0) {
                dest.DrawCircleAdds(along, static_cast<float>(py), radius, colour);
            } else {
                dest.DrawCircleAdds(static_cast<float>(px), along, radius, colour);
            }
        };
        int drawn = 0;
        // With n 2.4, full discs go at k 0, 1 and 2 and a disc of radius 0.4 r at k 3; a whole n
        // of 2 gives two full discs and a radius-0 disc at k 2.
        for (; drawn < n; ++drawn) disc(drawn, r);
        disc(drawn, (n - std::trunc(n)) * r);
        if (dir == 0) {
            // Rows move down by taille in y and columns across in x, and the sum is saturated in
            // double before it is truncated back to int.
            py = TruncToInt(py + double(taille));
        } else {
            px = TruncToInt(px + double(taille));
        }
    }
}
