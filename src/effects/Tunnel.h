#pragma once
// The tunnel: one ray per point of a deformation grid is cast from the camera into a
// cylinder of radius 256 around the z axis; the hit point gives the point's texture
// coordinates (depth along the tunnel, angle around it) and a shade that fades to black
// with depth, and the texture is drawn through the grid with those intensities.
//
// All floating-point work is per grid point (561 points for 16-pixel cells); the pixels
// are filled by wSurface32::Poser.

#include <memory>

#include "gfx2d/Grid.h"
#include "gfx2d/Surface32.h"

class wTunnel {
public:
    static constexpr float kRadius = 256.0f;
    static constexpr float kFadeDepth = 2000.0f;  // depth at which points are black

    // Keeps the texture (read as 256 x 256), makes a grid of 8-pixel cells when
    // tailleGrille is 8 and of 16-pixel cells otherwise with its intensity array, and puts
    // the camera at the origin.
    void Init(const wSurface32& texture, int tailleGrille);

    // Computes the grid and the intensities, then draws the texture through them into dst
    // (at least 512 x 256, else nothing is drawn). fov is clamped into 0.25 .. 2; the angles
    // are in 1/256 of a turn; translationz places the camera along the axis.
    void Run(wSurface32& dst, float fov, float anglex, float angley, float anglez, float translationz);

    // The per-point work of Run alone: grid coordinates and intensities.
    void Compute(float fov, float anglex, float angley, float anglez, float translationz);

    float origine[3] = {0.0f, 0.0f, 0.0f};  // camera; z follows translationz
    float fov = 1.0f;                       // as clamped by the last Compute
    wSurface32 texture;
    wGrid grid;
    std::unique_ptr<int[]> intensite;       // one per grid point, 0 .. 255
};
