// Grid texturing against a memcpy of the frame measured in the same run, and the cost of
// each deformation per grid.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx2d/Grid.h"
#include "gfx2d/Surface32.h"

namespace {

// The frame is 512 by 256 pixels, and the bytes processed count all 2048 bytes of each row (512 ×
// 4) once per Poser call.
constexpr int kW = 512, kH = 256;

// Fills a 256 by 256 texture whose channels are x, y, x^y and 0 in the constructor's order, so
// texel (3, 5) gets 3, 5, 6 and 0.
wSurface32 MakeTexture() {
    wSurface32 t(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) t.At(x, y) = wPixel32(x, y, x ^ y, 0);
    return t;
}

void BM_Poser(benchmark::State& state) {
    const int pas = static_cast<int>(state.range(0));
    const bool intensity = state.range(1) != 0;
    // The third argument picks the texturing path. It is a process-wide setting, so it is reset to
    // Auto after the loop to leave later benchmarks on the default.
    const auto path = static_cast<wPoserPath>(state.range(2));
    if (!PoserPathAvailable(path)) {
        state.SkipWithError("processor lacks this path");
        return;
    }
    SetPoserPath(path);
    wSurface32 tex = MakeTexture();
    wSurface32 frame(kW, kH);
    wGrid g;
    g.Init(pas);
    // The fourth argument picks the grid: 0 a twirl of 12.5, anything else a rotozoom.
    if (state.range(3) == 0) {
        g.Twirl(12.5f);
    } else {
        g.Rotozoom(3.0f, 1.0f, 0, 0);
    }
    std::vector<int> inten(static_cast<size_t>(g.PointCount()));
    // Gives one intensity per grid point, from (k * 37) % 300 - 20, a range of -20 to 279. For
    // example, point 10 gets 370 % 300 - 20 = 50.
    for (size_t k = 0; k < inten.size(); ++k) inten[k] = static_cast<int>((k * 37) % 300) - 20;
    // A null pointer selects the Poser overload without intensities.
    const int* in = intensity ? inten.data() : nullptr;
    for (auto _ : state) {
        if (in) {
            frame.Poser(tex, g, in);
        } else {
            frame.Poser(tex, g);
        }
        // Keeps the frame's writes from being optimized away between iterations.
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    SetPoserPath(wPoserPath::Auto);
    // The throughput counts the whole frame at 4 bytes a pixel, so it can be compared with the
    // memcpy of the same frame.
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
// Arguments: cell size, with intensities, path (0 the default, 1 plain reference, 2 SSE2,
// 3 AVX2), grid (0 a twirl, 1 a rotation at zoom 1: texels read in order).
BENCHMARK(BM_Poser)->ArgNames({"pas", "intensity", "path", "roto"})
    ->Args({16, 0, 0, 0})->Args({8, 0, 0, 0})->Args({16, 1, 0, 0})->Args({8, 1, 0, 0})
    ->Args({16, 0, 1, 0})->Args({16, 1, 1, 0})->Args({16, 0, 2, 0})->Args({16, 1, 2, 0})
    ->Args({8, 0, 2, 0})->Args({16, 0, 0, 1});

wGrid Sized(int pas) {
    wGrid g;
    g.Init(pas);
    return g;
}

void BM_Twirl(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    // The parameter grows by 0.5 each iteration, so every call computes a new deformation rather
    // than repeating one.
    for (auto _ : s) { g.Twirl(p += 0.5f); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Boule(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    for (auto _ : s) {
        p += 0.5f;
        // The first argument is p truncated to an int, so it changes only every second iteration.
        g.Boule(static_cast<int>(p), 40, 100.0f + p);
        benchmark::DoNotOptimize(g.x.get());
    }
}
void BM_Rotozoom(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    for (auto _ : s) { g.Rotozoom(p += 0.5f, 1.5f, 10, 20); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Wobbler(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    for (auto _ : s) { g.Wobbler(p += 0.5f); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Sol(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    for (auto _ : s) { g.Sol(p += 0.5f); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Interf(benchmark::State& s) {
    wGrid g = Sized(16);
    float p = 0;
    for (auto _ : s) { g.Interf(p += 0.5f, 100, 50, 400, 200); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Morph(benchmark::State& s) {
    // The two source grids are deformed once, outside the loop, so only the blend into g is timed.
    wGrid g = Sized(16), a = Sized(16), b = Sized(16);
    a.Twirl(3);
    b.Sol(4);
    float p = 0;
    for (auto _ : s) { g.Morph(a, b, p += 0.01f); benchmark::DoNotOptimize(g.x.get()); }
}
void BM_Morph2(benchmark::State& s) {
    wGrid g = Sized(16), a = Sized(16), b = Sized(16);
    a.Twirl(3);
    b.Sol(4);
    float p = 0;
    for (auto _ : s) { g.Morph2(a, b, p += 0.01f); benchmark::DoNotOptimize(g.x.get()); }
}
BENCHMARK(BM_Twirl);
BENCHMARK(BM_Boule);
BENCHMARK(BM_Rotozoom);
BENCHMARK(BM_Wobbler);
BENCHMARK(BM_Sol);
BENCHMARK(BM_Interf);
BENCHMARK(BM_Morph);
BENCHMARK(BM_Morph2);

}  // namespace

