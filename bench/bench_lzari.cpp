// LZARI decoding and encoding speed, in bytes of unpacked data per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/Lzari.h"
#include "shell/LzariEncoder.h"

namespace {

// Reads QM_TEST_DATA/lzari/name whole. A file that cannot be opened yields an empty vector,
// because the stream iterator starts at its end.
std::vector<uint8_t> ReadVector(const std::string& name) {
    std::ifstream f(std::string(QM_TEST_DATA) + "/lzari/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A picture-like binary: 32-bit pixels of a gradient with some noise, 1 MB.
std::vector<uint8_t> SyntheticPixels() {
    // 1 << 20 bytes make 262144 four-byte pixels, or 512 rows of 512.
    std::vector<uint8_t> b(1 << 20);
    uint32_t seed = 1;
    for (size_t i = 0; i < b.size(); i += 4) {
        // A linear congruential step. Its top two bits, seed >> 30, add 0 to 3 of noise to the
        // second byte.
        seed = seed * 1664525 + 1013904223;
        const size_t px = i / 4;
        // The first byte ramps 0 to 255 across a row. Pixel 513 (row 1, column 1) gets 0, then 1
        // plus noise, then 1 ^ 1 = 0.
        b[i] = static_cast<uint8_t>(px % 512 / 2);
        b[i + 1] = static_cast<uint8_t>(px / 512 + (seed >> 30));
        b[i + 2] = static_cast<uint8_t>((px % 512) ^ (px / 512));
        b[i + 3] = 0;
    }
    return b;
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& original) {
    // Encoding happens once, before the loop, so only decoding is timed.
    const std::vector<uint8_t> packed = LzariEncode(original.data(), original.size());
    std::vector<uint8_t> out(original.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LzariDecode(packed.data(), packed.size(), out.data(), out.size()));
        benchmark::ClobberMemory();
    }
    // out holds the last decode; a mismatch with the input marks the run as failed.
    if (out != original) state.SkipWithError("decoded data differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
    // Packed size over unpacked size: 0.25 means the data shrank to a quarter.
    state.counters["ratio"] = double(packed.size()) / double(original.size());
}

// Each iteration times the whole encode, including building the vector it returns.
void Encode(benchmark::State& state, const std::vector<uint8_t>& original) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LzariEncode(original.data(), original.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
}

// The input is read or generated before Decode or Encode starts its loop, so file reading is never
// timed.
void BM_DecodeText(benchmark::State& s) { Decode(s, ReadVector("gpl3.txt")); }
void BM_DecodePicture(benchmark::State& s) { Decode(s, ReadVector("image_64x64_rgb24.tga")); }
void BM_DecodePixels(benchmark::State& s) { Decode(s, SyntheticPixels()); }
void BM_DecodeRandom(benchmark::State& s) { Decode(s, ReadVector("random_64k.bin")); }
void BM_EncodeText(benchmark::State& s) { Encode(s, ReadVector("gpl3.txt")); }
void BM_EncodePixels(benchmark::State& s) { Encode(s, SyntheticPixels()); }
void BM_EncodeRandom(benchmark::State& s) { Encode(s, ReadVector("random_64k.bin")); }

BENCHMARK(BM_DecodeText);
BENCHMARK(BM_DecodePicture);
BENCHMARK(BM_DecodePixels);
BENCHMARK(BM_DecodeRandom);
BENCHMARK(BM_EncodeText);
BENCHMARK(BM_EncodePixels);
BENCHMARK(BM_EncodeRandom);

}  // namespace

