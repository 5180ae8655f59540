#pragma once
// "Scene3d": draws a graph of Object3d nodes into the object's destination picture every
// frame, seen from a camera.
//
// Parameters:
//   Mvt    required: the camera's placement (rotation, translation, scale); a placement
//          that cannot be inverted (a zero scale) is a fatal error naming the object
//   Zoom   required Number: the focal factor of the projection (0 puts every vertex on the
//          centre)
//   x, y   optional Numbers: the screen centre, by default half the destination's width
//          and height
//   tri    optional: its presence alone sorts the triangles by depth (the farthest painted
//          first); without it the last triangle queued is painted first
//   obj    required Object3d: the root of the graph (an Object3d whose type matched no
//          keyword is refused)
// The whole graph is built (every node's Init) when the Scene3d is initialised.

#include <memory>

#include "engine3d/Scene.h"
#include "script/DemoObject.h"

class wMvtObject;
class wNumberObject;
class wObject3d;

class wScene3d : public wDemoObject {
public:
    void Init(wListParam& list) override;
    void Run() override;

    std::unique_ptr<scene> scn;
    wObject3d* obj = nullptr;
    wMvtObject* camera = nullptr;
    wNumberObject* zoom = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* tri = nullptr;

private:
    void PlaceCamera();
};
