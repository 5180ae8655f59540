// The whole bundled production rendered headless at 60 frames per second, in-process from
// the build folder where the build packs it: frames per second of the player's own work
// (no video encoding).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include "driver/Options.h"
#include "driver/Player.h"

namespace {

long gFrames = 0;

void BM_WholeProduction(benchmark::State& state) {
    if (chdir(QM_BINARY_DIR) != 0) {
        state.SkipWithError("cannot enter the build folder");
        return;
    }
    for (auto _ : state) {
        wPlayerOptions o;
        o.headless = true;
        o.fps = 60;
        o.frameObserver = [](long index, const wSurface32&, float) { gFrames = index + 1; };
        RunPlayer(o);
    }
    state.counters["frames"] = static_cast<double>(gFrames);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(gFrames), benchmark::Counter::kIsRate);
}
// The player's process-wide state is made for one run: one iteration.
BENCHMARK(BM_WholeProduction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

