// The main of every benchmark program: it runs the benchmarks, then prints each one's CPU
// time as a ratio to the floor every program measures in the same run, a memcpy of one
// 512 x 256 frame of 32-bit pixels (BM_Memcpy). The least time over the repetitions is
// taken: the machine is shared, and other processes only ever slow a run down.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t kFrameBytes = size_t(512) * 256 * 4;

void BM_Memcpy(benchmark::State& state) {
    std::vector<char> a(kFrameBytes, 1), b(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kFrameBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFrameBytes));
}
BENCHMARK(BM_Memcpy);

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
        if (floor == times_.end() || times_.size() < 2) return;
        std::printf("\nratio to a memcpy of the frame (%.1f us of CPU time):\n", floor->second / 1000.0);
        for (const auto& [name, t] : times_) std::printf("  %-44s %8.2f\n", name.c_str(), t / floor->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
