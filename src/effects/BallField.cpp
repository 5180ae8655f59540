/*
 * Builds a radial falloff picture and each ball's sine path once, in Init. Each Run then clears
 * the 8-bit work surface and adds every ball at its path position with saturating sums. Finally it
 * hands work to dest.Limite, which draws the two threshold bands.
 */
#include "effects/BallField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx2d/Placement.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"

namespace {

// Truncation toward zero that saturates; NaN gives INT32_MIN (a place far off the work
// surface, so nothing is drawn).
int TruncToInt(double v) {
    // The bounds lie one step beyond the int range, so every value that truncates into range
    // passes; NaN fails the test and, not being above 0, gives INT32_MIN.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int>(v);
}

}  // namespace

void wBallField::Init(int ballSide, int count, int (*random)()) {
    // Clamping keeps side within 0 ... kMaxSide for any request, so the picture is at most 1024 x
    // 1024 bytes.
    side = std::clamp(ballSide, 0, kMaxSide);
    ball.assign(static_cast<size_t>(side) * side, 0);
    const int R = side / 2;
    // With side 0 or 1, R is 0 and the picture stays all zero, so the loop never divides by R * R.
    if (R > 0) {
        for (int q = 0; q < side; ++q) {
            for (int c = 0; c < side; ++c) {
                const double d = std::sqrt(double((c - R) * (c - R) + (q - R) * (q - R)));
                const double f = std::max(0.0, R - d);
                // At the centre f is R, which gives 255; with R 10 at distance 5 the byte is 255 /
                // 100 x 25 = 63 (truncated), and from distance R outward it is 0.
                ball[static_cast<size_t>(q) * side + c] = static_cast<uint8_t>(int(255.0 / (R * R) * f * f));
            }
        }
    }
    paths.assign(static_cast<size_t>(std::clamp(count, 0, kMaxBalls)), wPath{});
    for (wPath& p : paths) {
        float* rates[4] = {&p.rate2, &p.rate3, &p.phase1, &p.phase2};
        // random() * 100 >> 15 gives 0 ... 99, so each rate or phase lies in 0 ... 3.3.
        for (float* r : rates) *r = static_cast<float>(((random() * 100) >> 15) / 30.0);
        p.amplitude1 = static_cast<float>(((random() * 80) >> 15) + 20.0);
        p.amplitude2 = static_cast<float>(((random() * 80) >> 15) + 20.0);
        p.centreX = static_cast<float>((random() * 256) >> 15);
        p.centreY = static_cast<float>((random() * 128) >> 15);
    }
}

void wBallField::AddBall(wSurface8& work, int x, int y) const {
    if (work.Empty() || side == 0) return;
    wPlacement p;
    // Nothing is added when the placement is refused.
    if (!ClipPlacement(work.width, work.height, side, side, x, y, p)) return;
    for (int r = 0; r < p.height; ++r) {
        uint8_t* d = work.Row(p.dstY + r) + p.dstX;
        const uint8_t* s = ball.data() + static_cast<size_t>(p.srcY + r) * side + p.srcX;
        for (int k = 0; k < p.width; ++k) {
            const unsigned sum = unsigned(d[k]) + s[k];
            // Sums above 255 stay at 255, so 200 + 100 gives 255 rather than a wrapped byte.
            d[k] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
        }
    }
}

void wBallField::Run(wSurface8& work, wSurface32& dest, float t, int x, int y, wPixel32 first,
                     wPixel32 second) const {
    if (work.Empty()) return;
    // Clearing first means each frame shows only this frame's balls.
    work.setcolor(0);
    for (const wPath& p : paths) {
        AddBall(work, TruncToInt(std::sin(t * p.rate2 + p.phase1) * p.amplitude1 + p.centreX),
                TruncToInt(std::cos(t * p.rate3 + p.phase2) * p.amplitude2 + p.centreY));
    }
    dest.Limite(work, x, y, first, second);
}
