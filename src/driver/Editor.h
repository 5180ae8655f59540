#pragma once
// The driver of a production: owns the script, the frame picture, the display set-up and
// the music. Init opens the display, loads the script and starts the module; Run is one
// frame. The music is the production's clock.
//
// The same object carries the editor. Demo mode plays the production; edit mode stops at
// an edit position of its own (order x 64 + row, independent of the music), runs the
// script there and shows the frame with the editor's up and left panels, where the author
// picks one of the editable splines the script offers at that position, drags its key
// with the mouse, inserts and deletes keys and saves the spline files; play mode lets the
// music run on without drawing. Flag 6 (F2) enters edit mode from demo or play mode; the
// interface's MODE_DEMO, MODE_EDIT and MODE_PLAY buttons leave it. EditMode.cpp holds the
// edit and play frames and the object list, EditCommands.cpp the messages, DragEdit.cpp
// the mouse edits.
//
// Every jump of the position the script plays at goes through wDemoScript::Seek, so the
// part that plays there is current whatever came before: the music's order jumps in demo
// mode, the start of --start and --loop and every wrap of a loop, moves of the edit
// position, the way back from edit mode, and a reload of --watch (LiveReload.h).

#include <memory>
#include <string>
#include <vector>

#include "driver/MessageOverlay.h"
#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"
#include "script/Spline.h"

class wEditorInterface;
class wEditorSpline;
class wLiveReload;

// Where the music starts and which orders it plays again and again (--start, --loop).
struct wPlaySection {
    int startOrder = 0;     // the music starts at row 0 of this order
    int loopFrom = -1;      // with a loop: the first and the last order of the section
    int loopTo = -1;
    bool loopOnce = false;  // end the run once the section has played instead of wrapping

    bool Looping() const { return loopFrom >= 0; }
};

class wEditor {
public:
    static constexpr int kModeEdit = 0;
    static constexpr int kModePlay = 1;
    static constexpr int kModeDemo = 2;
    // order 46, row 63: the frame that starts at or past it ends the production
    static constexpr float kEndPosrow = 3007.0f;

    int mode = kModeDemo;
    char spline3dMode = 'R';
    bool editorReady = false;
    wDemoScript script;
    int musicOrder = 0;
    float musicRow = 0.0f;
    float posrow = 0.0f;
    wSurface32 frame;
    wPlaySection section;  // set before Init
    // Screenshots are written into this folder ("": the working folder).
    std::string outputDir;

    // --- The editor (made by the first InitEditor) ----------------------------------------
    static constexpr int kMaxObjects = 200;
    static constexpr int kUpWidth = 640, kUpHeight = 224;    // up panel, at (0, 0)
    static constexpr int kLeftWidth = 128, kLeftHeight = 256;  // left panel, at (0, 224)

    std::unique_ptr<wEditorInterface> editorInterface;
    wSurface32 up;
    wSurface32 left;
    // The editable objects of the edit position, at most 200, owned; the script's splines
    // they point to are not.
    std::vector<std::unique_ptr<wEditorSpline>> Objects;
    int NbObject = 0;
    int NumSelectedObject = 0;
    int splineKind = 0;  // 0 none, 1 one component, 2 two, 3 nine (the selected object's)
    wSpline1d* currentSpline1d = nullptr;
    wSpline2d* currentSpline2d = nullptr;
    wSpline3d* currentSpline3d = nullptr;
    // The start of the current spline's object: its keys are timed from there, as the
    // script plays it (the object's time counts from its start).
    float splineStart = 0.0f;
    int editOrder = 0;
    float editRow = 0.0f;
    bool dragging = false;
    int dragButton = 0;  // 1 right, 2 left
    int anchorX = 0, anchorY = 0;      // where the drag started, frame pixels
    int motionX = 0, motionY = 0;      // sum of the drag steps since then

    wEditor();
    ~wEditor();
    wEditor(const wEditor&) = delete;
    wEditor& operator=(const wEditor&) = delete;

    // Opens the display, loads the script, starts the module (at the section's start
    // order). Always 0; failures are fatal, with --watch too.
    int Init();
    // Before Init: watch the files the production reads from the disk (--watch).
    void EnableWatch();
    bool Watching() const { return watch_ != nullptr; }
    // With --watch: reloads the production when a watched file changed; the next frame
    // plays the new one at its position. A reload that fails keeps the playing production
    // and shows the failure over the frame until a reload succeeds. With --watch a script
    // that fails while it plays stops there, with its error shown, until a reload.
    void CheckWatch();
    const wLiveReload* Watch() const { return watch_.get(); }
    // Loads the script named by [Script] (part of Init); with --watch, notes the files it
    // reads from the disk.
    void LoadScript();
    // What is shown over the frame (a failed reload or save).
    const wMessageOverlay& Overlay() const { return overlay_; }
    // One frame.
    void Run(bool* Messages);

    int ScreenshotCount() const { return grabCounter_; }

    // Makes the panels, the interface and the object array the first time; every time,
    // clears the spline kind and lists the objects of the edit position.
    void InitEditor();
    // Lists the editable objects of the edit position again, keeping the selected object
    // by name (object 0 when it is gone).
    void ScanObjects();
    // Selects object n modulo the count (-1: the last one); nothing with an empty list.
    void ChangeObjectTo(int numobject);
    // The spline kind, the current spline and the enabled buttons for an object kind.
    void SetSplineMode(int kind);
    // Carries out the interface's queued messages in order.
    void HandleMessages();
    // Mouse edits of the key at the edit position.
    void Edit1D(int d);
    void Edit2D(int dx, int dy);
    void Edit3D(int dx, int dy, int dz);

    // order x 64 + row
    float EditPosition() const { return static_cast<float>(editOrder) * 64.0f + editRow; }
    // The edit position on the current spline's time line.
    float SplineTime() const { return EditPosition() - splineStart; }

private:
    void RunDemo(bool* Messages);
    void RunEdit(bool* Messages);
    void RunPlay(bool* Messages);
    void PostCommandFlags(const bool* Messages);
    void MoveEditPosition(float rows);
    void ShowObjects();
    void StepKey1D(int direction);
    void InsertKey();
    void DeleteKey();
    void SaveSplines();
    void HandleDrag();
    void DrawSplineView();
    void DrawCursor();
    void SaveScreen();
    void ReadMusic();
    void SaveScreenshot();
    void StartMusic();
    // After the music was read: a position past the loop's section goes round to the
    // section's first order at once, or ends a run that plays the section once.
    void FollowSection();
    void CheckSection() const;
    // Seeks the script to posrow when a jump asked for it.
    void SeekIfPending(float at);
    void ShowFrame();
    std::string ScreenshotName();
    void ClearOverlay();
    void ShowMessage(const std::string& text, int kind);
    // Runs the script at posrow into the frame (with --watch, under a fatal trap).
    void RunScript();

    static constexpr int kOverlayNone = 0, kOverlayReload = 1, kOverlaySave = 2;

    int grabCounter_ = 0;
    bool seekPending_ = false;
    float seekedAt_ = -1.0f;  // edit mode: the position the script was last sought to
    std::unique_ptr<wLiveReload> watch_;
    wMessageOverlay overlay_;
    int overlayKind_ = kOverlayNone;  // what the message is about: cleared by its success
    bool scriptStopped_ = false;      // --watch: the script failed while playing
};
