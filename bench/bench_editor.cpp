// The editor's edit-mode frame on the bundled production (as the build packs it): the
// script at the edit position into the frame, the panels with their buttons and lines,
// the spline view of the selected 1D spline, the cursor and the display of the three
// panels. Also the panels alone and the 1D spline view alone. Figures are given as
// ratios to a memcpy of the 512 x 256 frame timed in the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "driver/Backends.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/Music.h"
#include "editor/EditorInterface.h"
#include "editor/SplineView.h"
#include "platform/HeadlessVideo.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"
#include "StillMusic.h"

namespace {

constexpr size_t kFrameBytes = 512 * 256 * 4;

// The bundled production loaded once, in edit mode at position 0 (the intro: a rotozoom
// whose zoom is the 1D spline selected), with the mouse over the frame.
wEditor* EditingProduction() {
    static std::unique_ptr<wEditor> editor = [] {
        if (chdir(QM_BINARY_DIR) != 0) return std::unique_ptr<wEditor>();
        Backends().video = platform::CreateHeadlessVideo();
        Backends().music = std::make_unique<StillMusic>();
        Music().module = Backends().music.get();
        Music().playing = true;
        SetDataPath("data\\");
        OpenArchive("quillmarsh.dat");
        Display().Init(640, 480, 32);
        auto e = std::make_unique<wEditor>();
        e->script.Load("|script.txt");
        Input().Messages[EDIT_MODE] = true;
        e->Run(Input().Messages);
        Input().ClearMessages();
        Input().mouse.x = 400;
        Input().mouse.y = 350;
        return e;
    }();
    return editor.get();
}

void BM_EditFrame(benchmark::State& state) {
    wEditor* e = EditingProduction();
    if (!e || e->mode != wEditor::kModeEdit || e->splineKind != 1) {
        state.SkipWithError("the bundled production is not built (or has no 1D spline at position 0)");
        return;
    }
    for (auto _ : state) {
        e->Run(Input().Messages);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditFrame)->Unit(benchmark::kMicrosecond);

void BM_EditPanels(benchmark::State& state) {
    wEditor* e = EditingProduction();
    if (!e || !e->editorInterface) {
        state.SkipWithError("the bundled production is not built");
        return;
    }
    wEditorInterface& ui = *e->editorInterface;
    for (auto _ : state) {
        ui.MouseInfo();
        ui.RunInterfaceComponent(&e->up, 400, 350, 0);
        ui.XmInfo(0, 0, 0.0f);
        ui.Spl3DInfo('R');
        e->up.CopyAdds(ui.cursor, 400, 350);
        ui.queue.Clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditPanels)->Unit(benchmark::kMicrosecond);

void BM_SplineView1D(benchmark::State& state) {
    wEditor* e = EditingProduction();
    if (!e || !e->currentSpline1d) {
        state.SkipWithError("the bundled production is not built");
        return;
    }
    wSurface32 window = wSplineView::WindowOf(e->up);
    for (auto _ : state) {
        wSplineView::Draw1D(window, e->editorInterface->font, *e->currentSpline1d, 30.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SplineView1D)->Unit(benchmark::kMicrosecond);

// Keeps the least CPU time per iteration of every benchmark for the ratio table.

}  // namespace

