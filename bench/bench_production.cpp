// The whole bundled production rendered headless at 60 frames per second, in-process from
// the build folder where the build packs it: frames per second of the player's own work
// (no video encoding), over the whole run (loading included) and over the frames alone,
// then part by part. The parts are read from the production's script; each frame's CPU
// time (the time between two frames as the frame observer sees them: music, script,
// drawing) goes to the part that plays at its position. The table printed at the end gives
// every part's frames, CPU time per frame, frames per second and ratio to a memcpy of the
// 512 x 256 frame timed just before the run, and names the slowest part. The player's
// process-wide state serves one run, so the production plays once per process: on a
// shared machine run the program a few times and keep each part's least time.
//   bench_production

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "driver/Options.h"
#include "driver/Player.h"
#include "gfx2d/Surface32.h"

namespace {

constexpr int kW = 512, kH = 256;

struct Part {
    float start = 0;    // rows
    std::string title;  // the comment line above the part line
    long frames = 0;
    double cpuSeconds = 0;
};

// The parts of the production's script: each "partie(posrow(P;R))" line, titled by the
// "; ---- " comment that comes before it.
std::vector<Part> ReadParts() {
    // The script beside the test data of the same source tree.
    std::ifstream in(std::string(QM_TEST_DATA) + "/../../production/script.txt");
    const std::regex partLine(R"(^\s*partie\(posrow\((\d+);(\d+)\)\))", std::regex::icase);
    std::vector<Part> parts;
    std::string title;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("; ---- ", 0) == 0) title = line.substr(7);
        if (std::regex_search(line, m, partLine)) {
            Part p;
            p.start = std::stof(m[1]) * 64 + std::stof(m[2]);
            p.title = title;
            parts.push_back(p);
        }
    }
    return parts;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// What the frame observer collects during one run.
struct Run {
    std::vector<Part> parts;
    long frames = 0;
    double firstFrameCpu = 0;  // thread CPU time when frame 0 was done
    double lastCpu = 0;
    std::chrono::steady_clock::time_point firstFrameWall;
} gRun;

void Observe(long index, const wSurface32&, float posrow) {
    const double now = ThreadSeconds();
    gRun.frames = index + 1;
    if (index == 0) {
        gRun.firstFrameCpu = now;
        gRun.firstFrameWall = std::chrono::steady_clock::now();
    } else {
        size_t k = 0;
        while (k + 1 < gRun.parts.size() && posrow >= gRun.parts[k + 1].start) ++k;
        if (!gRun.parts.empty()) {
            gRun.parts[k].frames += 1;
            gRun.parts[k].cpuSeconds += now - gRun.lastCpu;
        }
    }
    gRun.lastCpu = now;
}

// The CPU time of a memcpy of the frame: the least over 20 batches of 50 copies.
double FrameMemcpySeconds() {
    std::vector<uint32_t> a(size_t(kW) * kH, 0x01020304u), b(size_t(kW) * kH);
    constexpr int kBatch = 50;
    double least = 1.0;
    for (int k = 0; k < 20; ++k) {
        const double begin = ThreadSeconds();
        for (int i = 0; i < kBatch; ++i) {
            std::memcpy(b.data(), a.data(), a.size() * 4);
            benchmark::DoNotOptimize(b.data());
            benchmark::ClobberMemory();
        }
        least = std::min(least, (ThreadSeconds() - begin) / kBatch);
    }
    return least;
}

void PrintPartTable(const std::vector<Part>& parts, long frames, double framesCpu, double memcpySeconds);

void BM_WholeProduction(benchmark::State& state) {
    if (chdir(QM_BINARY_DIR) != 0) {
        state.SkipWithError("cannot enter the build folder");
        return;
    }
    const double memcpySeconds = FrameMemcpySeconds();
    for (auto _ : state) {
        gRun = Run{};
        gRun.parts = ReadParts();
        wPlayerOptions o;
        o.headless = true;
        o.fps = 60;
        o.frameObserver = &Observe;
        const auto begin = std::chrono::steady_clock::now();
        const int code = RunPlayer(o);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double framesWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - gRun.firstFrameWall).count();
        if (code != 3 || gRun.frames < 2) {
            state.SkipWithError("the player did not reach the production's end");
            return;
        }
        const double framesCpu = gRun.lastCpu - gRun.firstFrameCpu;
        state.counters["frames"] = static_cast<double>(gRun.frames);
        state.counters["fps_with_loading"] = static_cast<double>(gRun.frames) / wall;
        state.counters["fps_frames_wall"] = static_cast<double>(gRun.frames - 1) / framesWall;
        state.counters["fps_frames_cpu"] = static_cast<double>(gRun.frames - 1) / framesCpu;
        PrintPartTable(gRun.parts, gRun.frames - 1, framesCpu, memcpySeconds);
    }
}
// The player's process-wide state is made for one run: one iteration.
BENCHMARK(BM_WholeProduction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintPartTable(const std::vector<Part>& parts, long frames, double framesCpu, double memcpySeconds) {
    if (parts.empty() || frames <= 0) return;
    std::printf("\nthe whole production at 60 fps, frames after the first: %.0f frames per second of CPU time"
                " (%.3f ms a frame, %.1f memcpy of the frame)\n",
                frames / framesCpu, 1000.0 * framesCpu / frames,
                memcpySeconds > 0 ? framesCpu / frames / memcpySeconds : 0.0);
    std::printf("%4s %6s %7s %9s %9s %8s  %s\n", "part", "row", "frames", "ms/frame", "fps", "memcpys", "what");
    size_t slowest = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        const Part& p = parts[k];
        if (p.frames == 0) continue;
        const double perFrame = p.cpuSeconds / static_cast<double>(p.frames);
        const Part& s = parts[slowest];
        if (s.frames == 0 || perFrame > s.cpuSeconds / static_cast<double>(s.frames)) slowest = k;
        std::printf("%4zu %6.0f %7ld %9.3f %9.0f %8.1f  %s\n", k, p.start, p.frames, 1000.0 * perFrame, 1.0 / perFrame,
                    memcpySeconds > 0 ? perFrame / memcpySeconds : 0.0, p.title.c_str());
    }
    const Part& s = parts[slowest];
    std::printf("slowest part: %zu at row %.0f (%.3f ms a frame): %s\n", slowest, s.start,
                1000.0 * s.cpuSeconds / static_cast<double>(s.frames), s.title.c_str());
    std::fflush(stdout);
}

}  // namespace
