#pragma once
#include <cstdint>

// Integer helpers for the picture generator. Every picture must come out byte for byte the
// same on every machine, so nothing here goes through libm: the sine table is built once
// from a Taylor series in 24.40 fixed point with exact integer arithmetic.

// Angles are in 1/1024 of a turn (kTurn = one full turn); any int is accepted and wraps.
inline constexpr int kTurn = 1024;
// Sines and cosines are Q14: 16384 stands for 1.0.
inline constexpr int kOne14 = 16384;

int SinQ14(int angle);
int CosQ14(int angle);

// floor(sqrt(v)), exact.
uint32_t ISqrt(uint64_t v);

// 3t^2 - 2t^3 for t in Q8 (0 .. 256), result in Q8: the smooth ramp of the noise and of
// soft edges.
int SmoothStep8(int t);

// v clamped into [lo, hi].
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int ClampByte(int v) {
    return Clamp(v, 0, 255);
}

// a + (b - a) * t / 256 for t in Q8 (0 .. 256), rounded toward minus infinity.
constexpr int Lerp8(int a, int b, int t) {
    return a + (((b - a) * t) >> 8);
}

// Soft threshold: 0 below lo, 256 above hi, a smooth ramp between (Q8 result).
int SmoothRange8(int v, int lo, int hi);
