#pragma once
// LZARI encoding (Okumura's LZARI, 1989: N = 4096, F = 60, THRESHOLD = 2, M = 15), the
// counterpart of LzariDecode. Matches are found with binary search trees over the ring, as
// the published encoder does, so the output is byte for byte the published encoder's.

#include <cstddef>
#include <cstdint>
#include <vector>

// The bit stream for in[0, size), without a size field. Empty input gives an empty stream.
std::vector<uint8_t> LzariEncode(const uint8_t* in, size_t size);

// The packed form stored in archives: the 4-byte little-endian size, then the stream.
// The size must fit a signed 32-bit integer.
std::vector<uint8_t> LzariPack(const uint8_t* in, size_t size);
