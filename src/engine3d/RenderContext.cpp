/*
 * Builds the single render context on its first use and refills it at the start of each frame with
 * the destination, time, zoom and centre.
 */
#include "engine3d/RenderContext.h"

#include "gfx2d/Surface32.h"

w3dRenderContext::w3dRenderContext() { clipPool = &ownClipPool_; }

void w3dRenderContext::BeginFrame(const wSurface32& destination, float frameTime, float zoom, int cx, int cy) {
    dest = &destination;
    destPixels = destination.pixels;
    destWidth = destination.width;
    destHeight = destination.height;
    destPitch = destination.pitch;
    time = frameTime;
    focal = zoom;
    centreX = cx;
    centreY = cy;
    // Emptied before any object clips, so each frame's clip products start from an empty pool.
    clipPool->Reset();
    nearZ = kNearZ;
}

w3dRenderContext& RenderContext() {
    static w3dRenderContext context;
    return context;
}
