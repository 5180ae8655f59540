// Showing the screen: one upload of the persistent buffer and one scaled copy, on SDL's
// dummy video driver (software renderer, no vsync), against a plain copy of the same bytes.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Video.h"

namespace {

void BM_MemcpyScreen(benchmark::State& state) {
    std::vector<std::uint32_t> a(640 * 480, 0x00405060u), b(640 * 480);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()) * 4);
}
BENCHMARK(BM_MemcpyScreen);

void BM_SdlPresentDummy(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!platform::SdlVideoAvailable()) {
        state.SkipWithError("no SDL video");
        return;
    }
    platform::VideoOptions options;
    options.vsync = false;
    auto video = platform::CreateSdlVideo(options);
    if (!video->CreateWindow("bench") || !video->OpenScreen(640, 480)) {
        state.SkipWithError("cannot open the screen");
        return;
    }
    platform::ScreenLock lock;
    video->LockScreen(lock);
    std::memset(lock.pixels, 0x55, static_cast<size_t>(lock.pitch) * lock.height);
    video->UnlockScreen();
    for (auto _ : state) video->Present();
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(BM_SdlPresentDummy);

}  // namespace

