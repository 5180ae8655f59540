#pragma once
// w3dRenduListPoly: the polygon pipeline of one 3D object. It owns the object's mesh and the
// render options of a "rendu". Init (once the mesh is built) applies the "First" modes and
// chooses the drawing routine; Run (every frame, with the render context's matrices set to
// the object's) transforms and projects the vertices, applies the "Always" modes, lights,
// and hands every visible triangle to the near-plane clipper, which queues it.
//
// Mode values:
//   typerendu        1 filaire, 2 flat, 3 flatadds, 4 gouraud, 5 texture, 6 textureadds,
//                    9 multiAddsAdds; 0 (and 7, 8) has no routine: nothing is filled
//   calcNormal       1 PointFirst, 2 PolyFirst, 3 PointAlways, 4 PolyAlways
//   transformNormal  1 Poly, 2 Point, 3 PolyPoint
//   normalize        1 First, 2 Always (for the objects that build meshes)
//   deformPos        1 SpikeFirst, 2 SpikeAlways (projected as 0), 3 Scale, 4 rotate
//   map1, map2       1 LinearFirst, 2 SphericFirst (computed by the objects), 3 TriFirst,
//                    4 EnvMapAlways
//   faceVisible      0 FaceVisibleExt, 1 FaceVisibleInt, 2 FaceVisibleIntExt
//   typeColor        1 Point, 2 Poly, 3 PolyPoint
//   calcColor        1 NormalFirst, 2 NormalAlways, 3 Uni (only 2 lights, in Run)
//
// "gouraud" fills like "flat", in the polygon colour: the routine set has no shaded fill.

#include <string>

#include "engine3d/Matrix.h"
#include "engine3d/MeshPoly.h"

class wSurface32;
struct w3dRenderContext;

class w3dRenduListPoly {
public:
    enum : int {
        kFilaire = 1, kFlat = 2, kFlatAdds = 3, kGouraud = 4, kTexture = 5, kTextureAdds = 6, kMultiAddsAdds = 9,
    };

    w3dRenduListPoly() = default;
    virtual ~w3dRenduListPoly() = default;
    w3dRenduListPoly(const w3dRenduListPoly&) = delete;
    w3dRenduListPoly& operator=(const w3dRenduListPoly&) = delete;

    // After the owning object has filled the mesh: uniform colour, default texture
    // coordinates, "First" normals, outside flags, owner, drawing routine. The texture
    // types need 256 x 256 textures: fatal "Texture non definie pour rendu",
    // "Texture must be 256*256", "Texture2 non definie pour rendu", "Texture2 must be
    // 256*256" (with the list's name as text when it has one).
    virtual void Init();
    // One frame: transform and project, "Always" modes, lighting, environment mapping,
    // visibility, near clipping and queueing into the render context.
    virtual void Run();
    // Lists of other primitives answer true; a polygon object refuses them.
    virtual bool IsNotPolygonList() const { return false; }

    // The routine of a render type; nullptr for the types that fill nothing.
    static w3dDrawRoutine RoutineOfType(int typerendu);

    w3dMeshPoly mesh;
    const wSurface32* texture1 = nullptr;  // 256 x 256 only
    const wSurface32* texture2 = nullptr;
    bool uniformColour = false;
    bool wireOverlay = false;              // edges drawn over each filled triangle
    int typerendu = 0;
    int calcNormal = 0;
    int transformNormal = 0;
    int deformPos = 0;
    int map1 = 0;
    int map2 = 0;
    int normalize = 0;
    int faceVisible = 0;
    int typeColor = 0;
    int calcColor = 0;
    float scale = 1.0f;                    // DeformPos "Scale" factor
    matrix deformMatrix;                   // DeformPos "rotate" transform
    wPixel32 colour{0, 0, 0, 0};           // the uniform colour
    std::string name;                      // names the list in error reports (its rendu's name)

private:
    void ApplyUniformColour();
    void DefaultTextureCoordinates();
    void CheckTextures() const;
    void TransformVertices(const w3dRenderContext& ctx);
    void RecomputeNormals();
    void TransformNormals(const w3dRenderContext& ctx);
    void Light();
    void EnvironmentMap();
    void QueueVisible(w3dRenderContext& ctx);
};

// The lit colour: each of the four bytes of base times the intensity, truncated, low eight
// bits kept; black (all four bytes 0) for an intensity that is not positive.
wPixel32 LitColour(wPixel32 base, float intensity);
