#pragma once
// The display: copies the 512 x 256 frame to the centre of the screen (640 x 480 or
// 512 x 384), or the frame and the two editor panels in edit mode, and shows the screen.
// The screen keeps between frames whatever is not redrawn.

#include "gfx2d/Surface32.h"

class wDD {
public:
    static constexpr int kFrameWidth = 512;
    static constexpr int kFrameHeight = 256;

    int width = 0;
    int height = 0;
    int bpp = 0;

    // Opens the screen. False on any failure, nothing reported: the program runs on
    // without a picture and every drawing call does nothing.
    bool Init(int width, int height, int bpp);
    // The frame centred: 256 rows of 512 pixels from (width - 512) / 2, (height - 256) / 2.
    void Run(const wSurface32* src);
    // Edit layout: up panel at (0, 0), left panel at (0, 224), frame at (128, 224), clipped.
    void Run(const wSurface32* src, const wSurface32* up, const wSurface32* left);
    void Clear(wPixel32 colour);
    // Saves the whole screen as a 24-bit TGA (the editor's F1); nothing when closed.
    void SaveScreen(const char* name);
    // Gives the screen back; nothing when closed. Also the fatal-error release step.
    void Kill();
    bool IsOpen() const;

private:
    // The locked screen as a surface that does not own its pixels; empty when closed.
    wSurface32 Lock();
    void UnlockAndShow();
};

// The one display.
wDD& Display();
