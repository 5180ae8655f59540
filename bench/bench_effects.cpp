// The full-screen effects on 512 x 256 frames, each also given as a ratio to a memcpy of
// one frame measured in the same run (the table printed at the end).
//   bench_effects [--benchmark_filter=...] [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

#include "effects/Bouboule.h"
#include "effects/RadialBlur.h"
#include "effects/Tunnel.h"
#include "effects/Voxel.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

constexpr int kW = 512, kH = 256;

wSurface32 RandomPicture(int w, int h, uint32_t seed) {
    wSurface32 s(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = wPixel32::FromWord(rng());
    return s;
}

// The blur of a random frame from off-centre, with a smear in both directions; _scalar
// runs the reference.
void RadialBlurFrame(benchmark::State& state, bool scalar) {
    wRadialBlur blur;
    blur.Init(kW, kH);
    blur.BuildTable(0.4f, 0.3f, 1.0f, 0.1f, 0.25f);
    const wSurface32 src = RandomPicture(kW, kH, 2);
    wSurface32 frame(kW, kH);
    std::memcpy(frame.pixels, src.pixels, size_t(kW) * kH * 4);
    blend::SetForceScalar(scalar);
    for (auto _ : state) {
        blur.Apply(frame, 300, 100);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
void BM_RadialBlur(benchmark::State& state) { RadialBlurFrame(state, false); }
void BM_RadialBlur_scalar(benchmark::State& state) { RadialBlurFrame(state, true); }
BENCHMARK(BM_RadialBlur);
BENCHMARK(BM_RadialBlur_scalar);

// A frame of the tunnel: the rays of every grid point, then the shaded grid fill. The
// camera turns and moves between frames.
void BM_Tunnel(benchmark::State& state) {
    wTunnel tunnel;
    tunnel.Init(RandomPicture(256, 256, 3), static_cast<int>(state.range(0)));
    wSurface32 frame(kW, kH);
    float phase = 0;
    for (auto _ : state) {
        phase += 0.37f;
        tunnel.Run(frame, 1.2f, phase, phase * 0.5f, phase * 2, phase * 40);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
BENCHMARK(BM_Tunnel)->ArgName("pas")->Arg(16)->Arg(8);

// Maps of rolling hills: heights from a few waves, colours by height, a banded sky.
struct VoxelMaps {
    wSurface32 colour{512, 512}, height{512, 512}, sky{512, 512};
    VoxelMaps() {
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const double a = x * 6.2831853 / 512, b = y * 6.2831853 / 512;
                const double h = 100 + 50 * std::sin(a * 3) * std::cos(b * 2) + 30 * std::sin(a * 7 + b * 5) +
                                 15 * std::cos(a * 13 - b * 11);
                const int hi = static_cast<int>(std::fmax(0, std::fmin(255, h)));
                height.At(x, y) = wPixel32(hi, hi, hi);
                colour.At(x, y) = hi < 80 ? wPixel32(40, 60, 160) : hi < 130 ? wPixel32(60, 140 + ((x ^ y) & 15), 50)
                                                                            : wPixel32(150, 130, 110);
                sky.At(x, y) = wPixel32(90 + static_cast<int>(60 * std::sin(a * 4) * std::sin(b * 4)), 120, 200);
            }
        }
    }
};

// A frame of the landscape from a camera flying over the hills at a fixed height; _scalar
// runs the plain kernels.
void VoxelFrame(benchmark::State& state, bool scalar) {
    static const VoxelMaps maps;
    wVoxel voxel;
    voxel.Init(maps.colour, maps.sky, maps.height, 240, wPixel32(180, 190, 210));
    wSurface32 frame(kW, kH);
    int32_t x = 100 << 16, y = 200 << 16;
    blend::SetForceScalar(scalar);
    for (auto _ : state) {
        x += 3 << 16;
        y += 1 << 15;
        voxel.Run(frame, 160 << 16, x, y, 0, 0.6f);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
void BM_Voxel(benchmark::State& state) { VoxelFrame(state, false); }
void BM_Voxel_scalar(benchmark::State& state) { VoxelFrame(state, true); }
BENCHMARK(BM_Voxel);
BENCHMARK(BM_Voxel_scalar);

// A fountain of 2 000 particles, all alive, with 16 x 16 sprites, its emitter circling over
// the frame; a tenth of the particles are fading at any time. _scalar runs the plain
// sprite kernels.
void FountainFrame(benchmark::State& state, bool scalar) {
    wBouboule fountain;
    std::mt19937 rng(4);
    wSurface32 sprite(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sprite.At(x, y) = wPixel32::FromWord(rng() & 0x1f1f1f);
    auto emitter = [](float t) { return vector(256 + 150 * std::sin(t * 0.3f), 0, 128 + 80 * std::cos(t * 0.4f)); };
    fountain.InitFontaine(2000, 10, emitter(0), vector(0, 4, 0), sprite, 1, 0.5f, 0.6f);
    wSurface32 frame(kW, kH);
    frame.Clear(wPixel32(0, 0, 0));
    float t = 0;
    for (int i = 0; i < 80; ++i, t += 0.25f) fountain.RunFontaine(frame, emitter(t), t, 400, vector(0, 4, 0), 1);
    blend::SetForceScalar(scalar);
    int alive = 0;
    for (auto _ : state) {
        t += 0.25f;
        fountain.RunFontaine(frame, emitter(t), t, 400, vector(0, 4, 0), 1);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    for (const wParticule& p : fountain.particules) alive += p.vivant;
    state.counters["alive"] = alive;
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
void BM_Fountain(benchmark::State& state) { FountainFrame(state, false); }
void BM_Fountain_scalar(benchmark::State& state) { FountainFrame(state, true); }
BENCHMARK(BM_Fountain);
BENCHMARK(BM_Fountain_scalar);

// The attraction swarm's drawing: 2 000 particles spread over the frame at depths of 0 to
// 200, each a 16 x 16 sprite scaled by its depth (about 0.4 to 1.3 times); _scalar runs the
// plain sprite kernel.
void AttractionFrame(benchmark::State& state, bool scalar) {
    wBouboule swarm;
    std::mt19937 rng(5);
    wSurface32 sprite(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sprite.At(x, y) = wPixel32::FromWord(rng() & 0x1f1f1f);
    swarm.InitAttraction(2000, vector(256, 128, 100), vector(0, 0, 0), 120, 0.5f, 100, sprite);
    for (wParticule& p : swarm.particules) {
        p.position = vector(float(rng() % kW), float(rng() % kH), float(rng() % 200));
    }
    wSurface32 frame(kW, kH);
    frame.Clear(wPixel32(0, 0, 0));
    blend::SetForceScalar(scalar);
    for (auto _ : state) {
        swarm.DrawAttraction(frame);
        benchmark::DoNotOptimize(frame.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
void BM_Attraction(benchmark::State& state) { AttractionFrame(state, false); }
void BM_Attraction_scalar(benchmark::State& state) { AttractionFrame(state, true); }
BENCHMARK(BM_Attraction);
BENCHMARK(BM_Attraction_scalar);

}  // namespace

