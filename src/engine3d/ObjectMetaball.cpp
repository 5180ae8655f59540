/*
 * Sizes the metaball's mesh once from its grid at Init, then refills the mesh from the field and
 * reruns the render list every frame.
 */
#include "engine3d/ObjectMetaball.h"

#include <algorithm>

#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"

// n = 10 gives 800, raised to 2500; n = 20 gives 3200.
int w3dObjectMetaball::PolygonCapacity(int n) { return std::max(2500, 8 * n * n); }

void w3dObjectMetaball::Init() {
    metaball_.Init(mode_);
    const int polygons = PolygonCapacity(metaball_.N);
    list_->mesh.Allocate(polygons, 3 * polygons);
}

void w3dObjectMetaball::Run() {
    int nbpoly = 0, nbpt = 0;
    metaball_.Run(list_->mesh, nbpoly, nbpt, RenderContext().time);
    list_->mesh.nbpoly = nbpoly;
    list_->mesh.nbpt = nbpt;
    list_->Init();
    list_->Run();
}
