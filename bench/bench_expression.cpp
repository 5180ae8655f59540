// Evaluation speed of compiled postfix expressions.
#include <benchmark/benchmark.h>

#include "script/Expression.h"

namespace {

void Evaluate(benchmark::State& state, const char* text) {
    eq e;
    if (e.Compile(text) != 0) {
        state.SkipWithError("compile failed");
        return;
    }
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.calculeasm(t));
        t += 0.25f;
    }
    state.counters["tokens"] = e.count;
}

// Ten tokens of arithmetic: the common shape of a script's "equ(...)".
BENCHMARK_CAPTURE(Evaluate, ten_arith, "t 2 * 3 + t 4 / - neg");
// Ten tokens with two sines: trigonometry dominates.
BENCHMARK_CAPTURE(Evaluate, ten_trig, "t 10 / sin 100 * t cos + neg");
BENCHMARK_CAPTURE(Evaluate, one_var, "t");

}  // namespace

