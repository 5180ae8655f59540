// The full-screen effects on 512 x 256 frames, each also given as a ratio to a memcpy of
// one frame measured in the same run (the table printed at the end).
//   bench_effects [--benchmark_filter=...] [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "effects/RadialBlur.h"
#include "effects/Tunnel.h"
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

void BM_Memcpy(benchmark::State& state) {
    const wSurface32 src = RandomPicture(kW, kH, 1);
    wSurface32 dst(kW, kH);
    for (auto _ : state) {
        std::memcpy(dst.pixels, src.pixels, size_t(kW) * kH * 4);
        benchmark::DoNotOptimize(dst.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
BENCHMARK(BM_Memcpy);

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

// Keeps the CPU time per iteration of every benchmark, the least over its repetitions,
// for the ratio table (CPU time and the least: the machine is shared, and other
// processes only ever slow a run down).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            auto [it, fresh] = times_.try_emplace(r.benchmark_name(), r.GetAdjustedCPUTime());
            if (!fresh) it->second = std::min(it->second, r.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        auto floor = times_.find("BM_Memcpy");
        if (floor == times_.end()) return;
        std::printf("\nratio to a memcpy of the frame (%.1f us of CPU time):\n", floor->second / 1000.0);
        for (const auto& [name, t] : times_) std::printf("  %-40s %6.2f\n", name.c_str(), t / floor->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
