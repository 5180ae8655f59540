// The editor's commands: every message of the interface's queue (clicked buttons and the
// command flags of the frame), carried out in queue order.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/LiveReload.h"
#include "editor/EditorInterface.h"
#include "editor/SplineKeys.h"
#include "script/EditorSpline.h"
#include "script/SplineEditorEntry.h"
#include "shell/DiskPath.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

const wPixel32 kBlack(0, 0, 0);

// The value step of SPL1D_PLUS and SPL1D_MOINS: tens from 10 up, units below.
float Step1D(float value) { return value >= 10.0f ? 10.0f : 1.0f; }

}  // namespace

void wEditor::HandleMessages() {
    if (!editorReady) return;
    // Each message is compared with every command; every command it names is carried out.
    for (const wEditorComponentMessage& m : editorInterface->queue) {
        if (m.Is("ROTATION")) spline3dMode = 'R';
        if (m.Is("TRANSLATION")) spline3dMode = 'T';
        if (m.Is("SCALE")) spline3dMode = 'S';
        if (m.Is("PREV_ROW")) MoveEditPosition(-1.0f);
        if (m.Is("PREV_POS")) MoveEditPosition(-64.0f);
        if (m.Is("NEXT_ROW")) MoveEditPosition(1.0f);
        if (m.Is("NEXT_POS")) MoveEditPosition(64.0f);
        if (m.Is("MODE_DEMO")) {
            Display().Clear(kBlack);
            mode = kModeDemo;
            seekPending_ = true;  // back to the music's position
        }
        if (m.Is("MODE_EDIT")) {
            Display().Clear(kBlack);
            mode = kModeEdit;
            ScanObjects();
        }
        if (m.Is("MODE_PLAY")) {
            Display().Clear(kBlack);
            mode = kModePlay;
        }
        if (m.Is("PREV_OBJ")) ChangeObjectTo(NumSelectedObject - 1);
        if (m.Is("NEXT_OBJ")) ChangeObjectTo(NumSelectedObject + 1);
        if (m.Is("SPL1D_MOINS")) StepKey1D(-1);
        if (m.Is("SPL1D_PLUS")) StepKey1D(1);
        if (m.Is("SAVE_SPLINE")) SaveSplines();
        if (m.Is("INS_KEY")) InsertKey();
        if (m.Is("DEL_KEY")) DeleteKey();
    }
}

void wEditor::MoveEditPosition(float rows) {
    float p = EditPosition() + rows;
    if (p < 0.0f) p = 0.0f;
    editOrder = static_cast<int>(p / 64.0f);
    editRow = p - static_cast<float>(editOrder) * 64.0f;
    ScanObjects();
}

void wEditor::StepKey1D(int direction) {
    if (splineKind != 1 || !currentSpline1d) return;
    const int k = KeyAtOrBefore(*currentSpline1d, SplineTime());
    if (k < 0) return;  // before the first key: no key to change
    const float value = currentSpline1d->KeyValue(k, 0);
    currentSpline1d->SetKeyValue(k, 0, value + static_cast<float>(direction) * Step1D(value));
    currentSpline1d->PreCalc();
}

// Inserts at the edit position truncated to a whole row. A key there already stays as
// it is; in front of the first key the new key becomes the first one, holding the first
// key's values.
void wEditor::InsertKey() {
    const float t = std::trunc(SplineTime());
    if (splineKind == 1 && currentSpline1d) currentSpline1d->InsertKey(t);
    if (splineKind == 2 && currentSpline2d) currentSpline2d->InsertKey(t);
    if (splineKind == 3 && currentSpline3d) currentSpline3d->InsertKey(t);
}

// Deletes the key whose piece holds the edit position; before the first key there is
// none, and nothing is deleted. The first key of several stays: without it the spline
// would have no value from its object's start to the next key, where playing it is a
// fatal error.
void wEditor::DeleteKey() {
    wSpline* spline = nullptr;
    if (splineKind == 1) spline = currentSpline1d;
    if (splineKind == 2) spline = currentSpline2d;
    if (splineKind == 3) spline = currentSpline3d;
    if (!spline) return;
    const int k = KeyAtOrBefore(*spline, SplineTime());
    if (k < 0 || (k == 0 && spline->KeyCount() > 1)) return;
    spline->currenttime = SplineTime();
    spline->FindKey();
    spline->DeleteKey();
}

// Every listed spline goes back to its file, beside it first and then in its place
// (wSpline::Save), so an interrupted save never leaves a half-written spline file. A file
// that cannot be written (a production folder that is not the author's to write, a full
// disk) does not end the session and lose its edits: the failure is shown over the frame
// and on standard error, and the splines stay as edited, to be saved again.
void wEditor::SaveSplines() {
    try {
        wFatalTrap trap;
        for (const auto& object : Objects) {
            const wSpline* spline = nullptr;
            switch (object->GetKind()) {
                case 1: spline = static_cast<wEditorSpline1d*>(object.get())->spline; break;
                case 2: spline = static_cast<wEditorSpline2d*>(object.get())->spline; break;
                case 3: spline = static_cast<wEditorSpline3d*>(object.get())->spline; break;
                default: break;
            }
            if (!spline) continue;
            spline->Save();
            // The editor's own write is no change for --watch to reload.
            if (watch_) watch_->Refresh(ResolveDiskPath(Tofullpath(spline->filename.c_str())));
        }
    } catch (const wTrappedFatal& e) {
        std::fprintf(stderr, "quillmarsh: the splines are not all saved; they stay as edited\n");
        ShowMessage("not saved: " + DescribeFatal(e.report), kOverlaySave);
        return;
    }
    if (overlayKind_ == kOverlaySave) ClearOverlay();
}
