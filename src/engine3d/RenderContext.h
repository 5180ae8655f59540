#pragma once
// w3dRenderContext: the per-frame state shared by the 3D pipeline. One process-wide
// instance, made on first use together with the depth queue (100000 items) and the clip
// pool (1000 triangles, 1000 vertices); nothing of it is allocated again. A scene fills it
// at the start of each frame; while the scene walks its graph, objectMatrix and
// normalMatrix point at the matrices of the node being visited. Not re-entrant: the queue's
// lock flag refuses a scene drawn from inside another.

#include "engine3d/ClipPool.h"
#include "engine3d/ItemSortList.h"
#include "engine3d/Matrix.h"

class wSurface32;

struct w3dRenderContext {
    static constexpr float kNearZ = 2.0f;  // near plane of every frame

    const wSurface32* dest = nullptr;      // destination of this frame
    wPixel32* destPixels = nullptr;
    int destWidth = 0;
    int destHeight = 0;
    int destPitch = 0;
    int centreX = 0;                       // screen position of the optical axis, pixels
    int centreY = 0;
    float time = 0.0f;                     // scene time of this frame
    const matrix* objectMatrix = nullptr;  // world-to-camera matrix of the node being drawn
    const matrix* normalMatrix = nullptr;  // its rotation-only companion
    float focal = 1.0f;                    // projection factor (the scene's zoom)
    float nearZ = kNearZ;
    w3dItemSortList sortList;              // the depth queue
    w3dClipPool* clipPool = nullptr;       // storage of this frame's clip products

    // Sets the destination, the centre, the time and the focal, empties the clip pool and
    // sets the near plane.
    void BeginFrame(const wSurface32& destination, float frameTime, float zoom, int cx, int cy);

private:
    friend w3dRenderContext& RenderContext();
    w3dRenderContext();
    w3dClipPool ownClipPool_;
};

// The process-wide render context.
w3dRenderContext& RenderContext();
