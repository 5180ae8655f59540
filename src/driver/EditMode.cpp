// The editor's frames: edit mode (the script at the edit position, the panels, the mouse
// edits) and play mode (the music runs on, nothing is drawn), and the list of editable
// objects of the edit position.
#include <cstdio>
#include <string>

#include "driver/Config.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/Music.h"
#include "editor/EditorInterface.h"
#include "editor/SplineView.h"
#include "script/EditorSpline.h"
#include "script/SplineEditorEntry.h"
#include "shell/Error.h"
#include "shell/Input.h"

namespace {

const wPixel32 kDragLine(200, 200, 200);

// The command flags an edit frame turns into messages, in this order.
struct FlagMessage {
    wCommand flag;
    const char* name;
};
constexpr FlagMessage kFlagMessages[] = {
    {INS_KEY, "INS_KEY"},         {DEL_KEY, "DEL_KEY"},         {PREV_ROW, "PREV_ROW"},
    {NEXT_ROW, "NEXT_ROW"},       {PREV_POS, "PREV_POS"},       {NEXT_POS, "NEXT_POS"},
    {NEXT_OBJ, "NEXT_OBJ"},       {PREV_OBJ, "PREV_OBJ"},       {SPL1D_MOINS, "SPL1D_MOINS"},
    {SPL1D_PLUS, "SPL1D_PLUS"},   {SAVE_SPLINE, "SAVE_SPLINE"},
};

}  // namespace

void wEditor::InitEditor() {
    splineKind = 0;
    if (!editorReady) {
        Objects.reserve(kMaxObjects);
        up = wSurface32(kUpWidth, kUpHeight);
        up.Clear(wPixel32(0, 0, 0));
        left = wSurface32(kLeftWidth, kLeftHeight);
        left.Clear(wPixel32(0, 0, 0));
        editorInterface = std::make_unique<wEditorInterface>(&up, &left, &frame);
        editorReady = true;
    }
    // Also on a later entry: the list and the spline kind then come back for the selected
    // object, instead of leaving it listed but not editable.
    ScanObjects();
    // The script plays at the edit position from the first edit frame on.
    seekPending_ = true;
}

void wEditor::ScanObjects() {
    if (!editorReady) return;
    std::string selected;
    if (NbObject > 0) {
        if (NumSelectedObject >= NbObject) Error("NumSelectedObject>=NbObject");
        selected = Objects[static_cast<size_t>(NumSelectedObject)]->name;
    }
    Objects.clear();
    NbObject = 0;
    script.ScanObjects(Objects, EditPosition());
    // The list has room for 200; the script's later objects are left out.
    if (Objects.size() > static_cast<size_t>(kMaxObjects)) Objects.resize(kMaxObjects);
    NbObject = static_cast<int>(Objects.size());

    NumSelectedObject = 0;
    for (int i = 0; i < NbObject; ++i) {
        if (Objects[static_cast<size_t>(i)]->name == selected) {
            NumSelectedObject = i;
            break;
        }
    }
    ShowObjects();
}

void wEditor::ChangeObjectTo(int numobject) {
    if (!editorReady || NbObject == 0) return;
    NumSelectedObject = ((numobject % NbObject) + NbObject) % NbObject;
    ShowObjects();
}

// The list on the left panel and the spline mode of the selected object; with an empty
// list the spline kind and the current splines stay as they were.
void wEditor::ShowObjects() {
    const char* names[kMaxObjects] = {};
    for (int i = 0; i < NbObject; ++i) names[i] = Objects[static_cast<size_t>(i)]->name.c_str();
    const wEditorSpline* selected = NbObject > 0 ? Objects[static_cast<size_t>(NumSelectedObject)].get() : nullptr;
    editorInterface->ActiveObjects(names, NbObject, selected ? selected->name.c_str() : nullptr);
    if (selected) SetSplineMode(selected->GetKind());
}

void wEditor::SetSplineMode(int kind) {
    if (kind < 0 || kind > 3) return;
    wEditorSpline* selected = NbObject > 0 ? Objects[static_cast<size_t>(NumSelectedObject)].get() : nullptr;
    splineKind = kind;
    editorInterface->EnableSpl1DButtons(kind == 1);
    editorInterface->EnableSpl3DButtons(kind == 3);
    if (!selected || selected->GetKind() != kind) return;
    splineStart = selected->starttime;
    if (kind == 1) currentSpline1d = static_cast<wEditorSpline1d*>(selected)->spline;
    if (kind == 2) currentSpline2d = static_cast<wEditorSpline2d*>(selected)->spline;
    if (kind == 3) currentSpline3d = static_cast<wEditorSpline3d*>(selected)->spline;
}

void wEditor::PostCommandFlags(const bool* Messages) {
    for (const FlagMessage& f : kFlagMessages) {
        if (Messages[f.flag]) editorInterface->queue.Push(f.name);
    }
}

void wEditor::RunEdit(bool* Messages) {
    posrow = EditPosition();
    PostCommandFlags(Messages);
    HandleMessages();
    editorInterface->queue.Clear();
    // A mode message ends the edit frame: the cleared screen stays cleared.
    if (mode != kModeEdit) return;
    // The frame shows the position the messages left, played as a run from the start
    // would have reached it: the script is sought there whenever the position changes.
    posrow = EditPosition();
    if (posrow != seekedAt_) seekPending_ = true;
    if (seekPending_) seekedAt_ = posrow;
    SeekIfPending(posrow);
    HandleDrag();
    RunScript();

    const wMouseState& m = Input().mouse;
    editorInterface->MouseInfo();
    editorInterface->RunInterfaceComponent(&up, m.x, m.y, m.left);
    DrawSplineView();
    if (dragging) frame.DrawLine(anchorX, anchorY, anchorX + motionX, anchorY + motionY, kDragLine);
    editorInterface->XmInfo(editOrder, static_cast<int>(editRow), posrow);
    editorInterface->Spl3DInfo(spline3dMode);
    DrawCursor();
    Display().Run(&overlay_.Compose(frame), &up, &left);
    if (Input().grab) SaveScreen();
}

void wEditor::DrawSplineView() {
    wSurface32 window = wSplineView::WindowOf(up);
    wFont& font = editorInterface->font;
    const float t = SplineTime();
    if (splineKind == 1 && currentSpline1d) wSplineView::Draw1D(window, font, *currentSpline1d, t);
    if (splineKind == 2 && currentSpline2d) wSplineView::Draw2D(window, font, *currentSpline2d, t);
    if (splineKind == 3 && currentSpline3d) wSplineView::Draw3D(window, font, *currentSpline3d, t);
}

void wEditor::DrawCursor() {
    const wMouseState& m = Input().mouse;
    const wSurface32& cursor = editorInterface->cursor;
    up.CopyAdds(cursor, m.x, m.y);
    frame.CopyAdds(cursor, m.x - kLeftWidth, m.y - kUpHeight);
}

// F1 in edit mode keeps the whole screen, panels and all, under the screenshot names.
void wEditor::SaveScreen() {
    Display().SaveScreen(ScreenshotName().c_str());
    Input().grab = false;
}

void wEditor::RunPlay(bool* Messages) {
    ReadMusic();
    FollowSection();
    if (Messages[EDIT_MODE]) {
        mode = kModeEdit;
        InitEditor();
    }
    if (editorReady) editorInterface->XmInfo(musicOrder, static_cast<int>(musicRow), posrow);
    Messages[EDIT_MODE] = false;
}
