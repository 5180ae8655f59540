#pragma once
// The process-wide pseudo-random generator with 15-bit results, shared by everything that
// draws random numbers while a production runs (the expressions' "rnd", the particles):
//   seed = seed * 214013 + 2531011 (mod 2^32),  result = (seed >> 16) & 32767.
// The seed starts at 1 and the program never reseeds it, so two runs of a production draw
// the same sequence and a headless run is the same frames every time.

#include <cstdint>

inline constexpr int kRandomMax = 32767;  // largest result; results lie in 0 .. kRandomMax

// The next result, 0 .. 32767.
int RandomNext();
uint32_t RandomSeed();
// For tests that need a known starting point.
void RandomSetSeed(uint32_t seed);
