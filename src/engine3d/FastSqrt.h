#pragma once
// fastsqrt: an approximate square root from the float's bit pattern and a 256-entry table,
// for effects that need one per pixel or per particle. The exponent is halved around the
// bias; the mantissa is looked up by the lowest exponent bit and the top seven mantissa
// bits, so the result carries seven good mantissa bits. fastsqrt(1) = 1 and fastsqrt(4) = 2
// exactly. The sign is ignored: pass non-negative values only.

#include <array>
#include <cstdint>

// Entry i: the 23 mantissa bits of the correctly rounded float sqrt(v), v being the float
// whose lowest exponent bit is bit 7 of i and whose top seven mantissa bits are the low seven
// bits of i: entries 128..255 cover [1, 2), entries 0..127 cover [2, 4).
extern const std::array<uint32_t, 256> kFastSqrtTable;

float fastsqrt(float v);
