// The display copy of the 512 x 256 frame into the screen, and one headless frame of an
// empty script (the main loop's own overhead), against a memcpy of the frame.

#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/HeadlessVideo.h"
#include "shell/Input.h"
#include "driver/Backends.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/Music.h"
#include "StillMusic.h"

namespace {

constexpr size_t kFrameBytes = 512 * 256 * 4;

void SetUpBackends() {
    Backends().video = platform::CreateHeadlessVideo();
    Backends().music = std::make_unique<StillMusic>(3u << 16 | 1u);
    Music().module = Backends().music.get();
    Music().playing = true;
    Display().Init(640, 480, 32);
}

void BM_DisplayCopy(benchmark::State& state) {
    SetUpBackends();
    wSurface32 frame(512, 256);
    frame.Clear(wPixel32(1, 2, 3));
    for (auto _ : state) {
        Display().Run(&frame);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_DisplayCopy);

void BM_EmptyScriptFrame(benchmark::State& state) {
    SetUpBackends();
    wEditor editor;
    for (auto _ : state) {
        editor.Run(Input().Messages);
        Input().ClearMessages();
    }
}
BENCHMARK(BM_EmptyScriptFrame);

}  // namespace

