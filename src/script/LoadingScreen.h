#pragma once
// The loading screen: a picture shown while the script is read, with a progress bar that
// grows from x = 183 to x = 325 (rows 201 to 217) as the lines are read.
//
// The screen is drawn on a picture of its own and handed to a presenter, the process-wide
// function that shows a picture on the display. Without a presenter (no display: tests,
// tools) the loading screen does nothing at all, not even load its picture.

#include <functional>

#include "gfx2d/Pixel32.h"
#include "gfx2d/Surface32.h"

// Shows a picture on the display.
using wLoadingPresenter = std::function<void(const wSurface32&)>;
// Loads the loading picture by name (from the archive or the disk).
using wLoadingPictureLoader = std::function<wSurface32(const char* name)>;

// Installs the presenter (an empty function removes it). Returns the previous one.
wLoadingPresenter SetLoadingScreenPresenter(wLoadingPresenter presenter);
// Replaces how the picture is loaded (the default reads a picture file). Returns the previous one.
wLoadingPictureLoader SetLoadingPictureLoader(wLoadingPictureLoader loader);

class wLoadingScreen {
public:
    static constexpr const char* kPicture = "|gfx\\fonds\\mire.jpg";
    static constexpr int kBarX = 183;      // left column of the bar
    static constexpr int kBarWidth = 142;  // the full bar spans kBarX .. kBarX + kBarWidth
    static constexpr int kBarY1 = 201;
    static constexpr int kBarY2 = 217;
    static constexpr wPixel32 kBarColour{73, 148, 161};

    // Loads and shows the picture when a presenter is installed.
    explicit wLoadingScreen(int lineCount);

    // Line `line` (1 .. lineCount) is about to be read: grows the bar and shows the
    // picture when the bar changed.
    void Progress(int line);

    bool Active() const { return active_; }
    const wSurface32& Picture() const { return picture_; }

    // Width of the bar after `line` of lineCount lines: line * 142 / lineCount.
    static int BarWidth(int line, int lineCount);
    // Draws one step of the bar: the filled rectangle from column kBarX + from to column
    // kBarX + to, rows kBarY1 to kBarY2, both corners included, clamped into the picture.
    static void DrawBarStep(wSurface32& picture, int from, int to);

private:
    wSurface32 picture_;
    int lineCount_;
    int drawn_ = 0;  // bar width already shown
    bool active_ = false;
};
