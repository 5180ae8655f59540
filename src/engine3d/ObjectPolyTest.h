#pragma once
// w3dObjectPolyTest: the unit square of the xy plane as two triangles, (0, 1, 2) in
// rgb(0, 50, 100) and (2, 1, 3) in rgb(128, 128, 128), over the vertices (0, 0, 0),
// (1, 0, 0), (0, 1, 0) and (1, 1, 0). Seen from z < 0 with y down on the screen both
// triangles turn clockwise: their outer side faces the viewer.

#include "engine3d/Object.h"

class w3dObjectPolyTest : public w3dObjectPoly {
public:
    using w3dObjectPoly::w3dObjectPoly;
    void Init() override;
    void Run() override;
};
