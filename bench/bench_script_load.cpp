// Loading a script as it grows: object lines with a few parameters each, half of them
// naming earlier objects and half making parameter objects on the fly, all in one part (the
// worst case for the lookup, which searches the part being loaded).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "script/DemoScript.h"
#include "shell/FileBuf.h"

namespace {

std::string MakeScript(int objectLines) {
    std::string text = "; generated\npartie(posrow(0;0))\n";
    for (int i = 0; i < objectLines; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 0) {
            // Names an earlier Number (or the built-in "t"), and the frame.
            std::string previous = i >= 2 ? "n" + std::to_string(i - 2) : "t";
            text += "[posrow(0;0) | posrow(4;0)] Number n" + n + " { val = " + n + ".5, time = " + previous +
                    ", dest = default }\n";
        } else {
            // Makes its time Number on the fly, at the head of the part.
            text += "[posrow(0;" + std::to_string(i % 64) + ") | posrow(8;0)] Color c" + n +
                    " { val = rgb(1;2;3), time = 2, dest = DEFAULT }\n";
        }
    }
    return text;
}

void BM_LoadScript(benchmark::State& state) {
    const std::string text = MakeScript(static_cast<int>(state.range(0)));
    wFileBuf buf(static_cast<int>(text.size()));
    std::memcpy(buf.GetData(), text.data(), text.size());
    for (auto _ : state) {
        wDemoScript script;
        bool whole = script.Load(buf, "bench.txt");
        benchmark::DoNotOptimize(whole);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScript)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

