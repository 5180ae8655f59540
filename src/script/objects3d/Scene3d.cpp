/*
 * Connects a Scene3d's parameters to an engine scene. Init builds the scene with the Object3d's
 * node as its root. Each Run places the camera, combines it with the root's local matrices and
 * draws into the destination picture.
 */
#include "script/objects3d/Scene3d.h"

#include "engine3d/FixedPoint.h"
#include "script/ListParam.h"
#include "script/NumberObject.h"
#include "script/objects/MvtObject.h"
#include "script/objects/Surface32Object.h"
#include "script/objects3d/MvtTransform.h"
#include "script/objects3d/Object3d.h"
#include "shell/Error.h"

void wScene3d::Init(wListParam& list) {
    wDemoObject::Init(list);
    camera = list.GetAs<wMvtObject>(TypeParamMvt, "Mvt");
    zoom = list.GetAs<wNumberObject>(TypeParamNumber, "Zoom");
    x = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "x");
    y = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "y");
    tri = list.GetOptionalAs<wNumberObject>(TypeParamNumber, "tri");
    obj = list.GetAs<wObject3d>(TypeParamObject3d, "obj");
    scn = std::make_unique<scene>();
    scn->root = &obj->NodeFor("racine de la Scene3d " + name);
    scn->sortEnabled = tri != nullptr;
    scn->Init();
}

// The camera's placement and its inverse; the root's world matrices from it.
void wScene3d::PlaceCamera() {
    w3dObject& cam = scn->camera;
    ObjectTransform(*camera, cam.local, cam.localNormal);
    // Checked before inverting; a zero scale in the camera Mvt makes the matrix singular.
    if (cam.local.Determinant() == 0.0f) Error(name, "matrice non inversable");
    cam.local.inverse(cam.world);
    cam.localNormal.inverse(cam.worldNormal);
    w3dObject& root = *scn->root;
    root.world = cam.world * root.local;
    root.worldNormal = cam.worldNormal * root.localNormal;
}

void wScene3d::Run() {
    // Without a destination the whole frame is skipped, camera included.
    if (!dest) return;
    const wSurface32& out = dest->picture;
    PlaceCamera();
    // Without x or y the centre is half the picture: a 320 by 200 picture gives 160, 100.
    const int cx = x ? fixed::SatTrunc(x->value) : out.width / 2;
    const int cy = y ? fixed::SatTrunc(y->value) : out.height / 2;
    scn->Run(out, TimeValue(), zoom->value, cx, cy);
}
