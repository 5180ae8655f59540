#pragma once
// LZARI decoding (Okumura's LZARI, 1989: N = 4096, F = 60, THRESHOLD = 2, M = 15).

#include <cstddef>
#include <cstdint>

// Bytes past the end of a stream that the decoder may read (as 1 bits) before the stream
// counts as cut short. A complete stream needs only a few: the decoder reads 17 bits
// ahead of what it has decoded, and the encoder ends with the bits that settle the last
// symbol.
inline constexpr size_t kLzariTailSlack = 8;

// Most bytes a stream of streamBytes bytes can unpack to, used to refuse a stated size
// that no stream of that length could produce before allocating for it.
//
// Why it holds: before each symbol the interval is wider than Q1 = 2^15 (that is what
// renormalisation guarantees) and narrower than Q4 = 2^17. The frequency total is at most
// 32767 and each of the other 313 symbols keeps a frequency of at least 1, so one symbol
// leaves at most (1 - 312/32767) of the interval even with rounding: at least 0.0138 bits
// per symbol, each bit doubling the interval once. A match also decodes a position whose
// largest share is 49 of about 28 000 (over 9 bits) for at most 60 bytes. Literals are
// therefore the densest: fewer than 73 symbols per bit, so with the 17 pre-read bits and
// the tail slack, out <= 73 * (8 * (streamBytes + slack) + 2) < 592 * (streamBytes + 9).
constexpr size_t LzariMaxUnpackedSize(size_t streamBytes) { return 592 * (streamBytes + 9); }

// Unpacks the stream in[0, inSize) into out[0, outSize), stopping as soon as outSize bytes
// are written (a match is cut there). Bits past the end of the stream read as 1, up to
// kLzariTailSlack bytes. Returns the number of bytes written: outSize on success, less
// when the stream ran out (damaged or cut short).
size_t LzariDecode(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);
