#pragma once
// A small self-contained 3D object read from a LightWave object file: face and point
// normals are computed once after loading; every frame the object is turned by a camera
// rotation, projected onto a 512 x 256 picture, depth-sorted and drawn farthest first,
// each triangle textured by an environment map taken from its point normals.
//
// Life cycle: LoadLWO, CalcNormalesFaces, CalcNormalesPoints (in this order), SetDestination,
// then Run every frame. Every array is allocated by the loading and normal steps; Run
// allocates nothing.

#include <cstddef>
#include <string>
#include <vector>

#include "gfx2d/Surface32.h"

class Objet3d {
public:
    // Projection: screen = q.xy * kFocal / q.z + (kCentreX, kCentreY).
    static constexpr float kFocal = 256.0f;
    static constexpr float kCentreX = 256.0f;
    static constexpr float kCentreY = 128.0f;
    // A triangle is drawn only when every corner has kMinX <= sx < kMaxX and
    // kMinY < sy < kMaxY.
    static constexpr int kMinX = -149, kMaxX = 662;
    static constexpr int kMinY = -150, kMaxY = 406;

    Objet3d() = default;
    Objet3d(const Objet3d&) = delete;
    Objet3d& operator=(const Objet3d&) = delete;

    // Reads the file through the data archive (or else from the disk): points and
    // triangles. A missing file, a damaged file, a polygon other than a triangle: fatal
    // error naming the file and the fault.
    void LoadLWO(const char* name);
    // The same from bytes in memory; name labels the error reports.
    void LoadLWO(const unsigned char* data, size_t size, const char* name);

    // Unit face normal of each triangle, (P1 - P0) x (P2 - P0) over its length; a
    // zero-length normal (a degenerate triangle) is a fatal error.
    void CalcNormalesFaces();
    // Unit point normals: for each point the sum of the face normals of every triangle
    // that names it (once per corner naming it, in triangle order), over its length. A
    // zero sum (a point that no triangle uses, or normals that cancel) is a fatal error.
    // The triangles of each point come from an adjacency built in one pass, so the cost
    // grows linearly with the object.
    void CalcNormalesPoints();

    void SetPosition(float x, float y, float z);
    // The picture Run draws into (a 512 x 256 frame; pixels outside it are never written).
    void SetDestination(const wSurface32& destination) { destination_ = destination; }

    // One frame. camera: a 3 x 3 rotation, nine floats in row order; (cx, cy, cz): the
    // camera's position; texture: the environment map (its top-left 256 x 256 texels;
    // nothing is drawn with a smaller one).
    void Run(const float camera[9], float cx, float cy, float cz, const wSurface32& texture);

    // --- What the object holds, for its users and tests ---------------------------------
    int NbPoints() const { return nbpoints_; }
    int NbPolys() const { return nbpolys_; }
    const float* Point(int i) const { return &points_[size_t(i) * 3]; }
    const int* Poly(int i) const { return &polys_[size_t(i) * 3]; }
    const float* FaceNormal(int i) const { return &fnormals_[size_t(i) * 3]; }
    const float* PointNormal(int i) const { return &pnormals_[size_t(i) * 3]; }
    // Of the last frame: camera-space point, screen position, texel, drawing order.
    const float* CameraPoint(int i) const { return &tpoints_[size_t(i) * 3]; }
    int ScreenX(int i) const { return sx_[size_t(i)]; }
    int ScreenY(int i) const { return sy_[size_t(i)]; }
    int TexelU(int i) const { return uv_[size_t(i) * 2]; }
    int TexelV(int i) const { return uv_[size_t(i) * 2 + 1]; }
    const std::vector<int>& Order() const { return order_; }
    const std::vector<float>& Depth() const { return depth_; }

private:
    [[noreturn]] void Fault(const std::string& fault) const;
    void TransformPoints(const float m[9], float cx, float cy, float cz);
    void SortByDepth();
    bool Drawable(int triangle, float cx, float cy, float cz) const;

    std::string name_;
    int nbpoints_ = 0;
    int nbpolys_ = 0;
    std::vector<float> points_;     // 3 per point, object space
    std::vector<float> tpoints_;    // 3 per point, camera space of the frame
    std::vector<int> sx_, sy_;      // per point, whole pixels
    std::vector<int> uv_;           // 2 per point, whole texels
    std::vector<float> pnormals_;   // 3 per point
    std::vector<float> tpnormals_;  // 3 per point, turned by the camera
    std::vector<float> fnormals_;   // 3 per triangle
    std::vector<int> polys_;        // 3 point indices per triangle
    float position_[3] = {0, 0, 0};
    std::vector<int> order_;        // per triangle, drawing order
    std::vector<float> depth_;      // per triangle, mean camera z
    wSurface32 destination_;
};
