#pragma once
// The driver of a production: owns the script, the frame picture, the display set-up and
// the music. Init opens the display, loads the script and starts the module; Run is one
// frame. The music is the production's clock.

#include <string>

#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"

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

    wEditor();
    ~wEditor();
    wEditor(const wEditor&) = delete;
    wEditor& operator=(const wEditor&) = delete;

    // Opens the display, loads the script, starts the module. Always 0; failures are fatal.
    int Init();
    // One frame.
    void Run(bool* Messages);

    int ScreenshotCount() const { return grabCounter_; }

private:
    void RunDemo(bool* Messages);
    void ReadMusic();
    void SaveScreenshot();
    void StartMusic();

    int grabCounter_ = 0;
};
