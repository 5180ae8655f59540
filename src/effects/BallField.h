#pragma once
// Metaball outlines ("bouboule"): soft balls are summed into an 8-bit work surface and the
// sums between two pairs of thresholds are drawn in two colours, which outlines the merged
// balls with two bands.
//
// The ball is a picture of side x side bytes (side = the radius parameter truncated),
// R = side / 2: the byte at column c, row q is int(255 / R^2 * f * f) with
// f = max(0, R - distance to (R, R)). Each ball moves on its own sine path:
//   x = int(sin(t rate2 + phase1) amplitude1 + centre x)
//   y = int(cos(t rate3 + phase2) amplitude2 + centre y)
// with its eight values drawn once from a random source of 0 ... 32767, in this order:
// rate2, rate3, phase1, phase2 (each ((r * 100) >> 15) / 30), amplitude1, amplitude2 (each
// ((r * 80) >> 15) + 20), centre x ((r * 256) >> 15) and centre y ((r * 128) >> 15).

#include <cstdint>
#include <vector>

class wSurface32;
class wSurface8;
struct wPixel32;

class wBallField {
public:
    // Largest ball side and ball count: a script asking for more is refused by its object
    // (both size memory and per-frame work).
    static constexpr int kMaxSide = 1024;
    static constexpr int kMaxBalls = 4096;

    // Makes the ball picture and draws the balls' paths from random (values 0 ... 32767).
    // A side below 2 makes a ball of nothing; side and count must be within the limits.
    void Init(int side, int count, int (*random)());

    // Clears work, adds every ball at its place for time t (clipped to work, saturating at
    // 255), then places work on dest at (x, y): sums 65 ... 89 take first, 21 ... 29 second.
    void Run(wSurface8& work, wSurface32& dest, float t, int x, int y, wPixel32 first, wPixel32 second) const;

    // Adds the ball with its top-left at (x, y) onto work, saturating, clipped.
    void AddBall(wSurface8& work, int x, int y) const;

    struct wPath {
        float rate2, rate3, phase1, phase2, amplitude1, amplitude2, centreX, centreY;
    };

    int side = 0;
    std::vector<uint8_t> ball;  // side x side bytes, row after row
    std::vector<wPath> paths;
};
