/*
 * Loads a LightWave mesh into parallel arrays, derives unit face and point normals once, and then
 * transforms, projects, depth-sorts and draws the mesh every frame. Run fills the camera-space
 * points, screen positions and normal-derived texels, sorts triangles by mean depth, and draws the
 * ones that pass Drawable from the far end. CalcNormalesPoints reads the face normals and Run
 * reads both kinds, so both normal steps must come first.
 */
#include "engine3d/Objet3d.h"

#include <cmath>
#include <utility>

#include "engine3d/LightwaveMesh.h"
#include "engine3d/TexturedTriangle.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"

namespace {

// Truncation toward zero that saturates instead of overflowing; NaN gives 0. Camera-space
// values of a far or grazing point may exceed the int range.
int TruncSaturated(float f) {
    // f == f is false only for NaN.
    if (!(f == f)) return 0;
    // 2147483520 is the largest float below 2^31, so anything at or above it saturates to INT_MAX
    // instead of overflowing the cast.
    if (f >= 2147483520.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(f);
}

void Rotate(const float m[9], const float v[3], float out[3]) {
    out[0] = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    out[1] = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    out[2] = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
}

// Divides v by its length; false when the length is 0 or not finite.
bool Normalise(float v[3]) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // !(len > 0) also rejects NaN, and an infinite length from overflowing squares is rejected
    // too; in both cases v is left unchanged.
    if (!(len > 0.0f) || !std::isfinite(len)) return false;
    v[0] /= len;
    v[1] /= len;
    v[2] /= len;
    return true;
}

}  // namespace

void Objet3d::Fault(const std::string& fault) const { Error(name_, "LightWave object: " + fault); }

void Objet3d::LoadLWO(const char* name) {
    wFileBuf buf;
    buf.Load(name);
    LoadLWO(buf.GetData(), static_cast<size_t>(buf.GetSize()), name);
}

void Objet3d::LoadLWO(const unsigned char* data, size_t size, const char* name) {
    name_ = name ? name : "(null)";
    LightwaveMesh mesh;
    ReadLightwave(data, size, name_.c_str(), mesh);
    nbpoints_ = mesh.nbpoints;
    nbpolys_ = mesh.nbpolys;
    points_ = std::move(mesh.points);
    polys_ = std::move(mesh.polys);
    // The per-frame buffers are sized here from the counts, so Run never has to allocate.
    const size_t np = size_t(nbpoints_), nt = size_t(nbpolys_);
    tpoints_.assign(np * 3, 0.0f);
    sx_.assign(np, 0);
    sy_.assign(np, 0);
    uv_.assign(np * 2, 0);
    pnormals_.assign(np * 3, 0.0f);
    tpnormals_.assign(np * 3, 0.0f);
    fnormals_.assign(nt * 3, 0.0f);
    order_.assign(nt, 0);
    depth_.assign(nt, 0.0f);
}

void Objet3d::CalcNormalesFaces() {
    for (int t = 0; t < nbpolys_; ++t) {
        const float* p0 = Point(polys_[size_t(t) * 3]);
        const float* p1 = Point(polys_[size_t(t) * 3 + 1]);
        const float* p2 = Point(polys_[size_t(t) * 3 + 2]);
        const float a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const float b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        float* n = &fnormals_[size_t(t) * 3];
        // The components of a x b. For example, a = (1, 0, 0) and b = (0, 1, 0) give (0, 0, 1).
        n[0] = a[1] * b[2] - b[1] * a[2];
        n[1] = b[0] * a[2] - a[0] * b[2];
        n[2] = b[1] * a[0] - a[1] * b[0];
        if (!Normalise(n)) Fault("triangle " + std::to_string(t) + " has a zero-length normal");
    }
}

void Objet3d::CalcNormalesPoints() {
    // Point-to-triangle adjacency in one pass: first[p] .. first[p + 1] index the corners
    // naming point p, in triangle order (a triangle naming p twice appears twice).
    std::vector<int> first(size_t(nbpoints_) + 1, 0);
    // Counting pass: each corner adds one to slot p + 1, and the prefix sum turns the counts into
    // starts. Corners 0, 1, 2, 0, 2, 3 give counts (0, 2, 1, 2, 1) and first = (0, 2, 3, 5, 6).
    for (int p : polys_) ++first[size_t(p) + 1];
    for (int p = 0; p < nbpoints_; ++p) first[size_t(p) + 1] += first[size_t(p)];
    std::vector<int> triangles(polys_.size());
    // fill is each point's write cursor, starting at first[p]. c / 3 is the triangle of corner c,
    // and walking the corners in order keeps each run in triangle order.
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (size_t c = 0; c < polys_.size(); ++c) triangles[size_t(fill[size_t(polys_[c])]++)] = int(c / 3);

    for (int p = 0; p < nbpoints_; ++p) {
        float* n = &pnormals_[size_t(p) * 3];
        n[0] = n[1] = n[2] = 0.0f;
        for (int k = first[size_t(p)]; k < first[size_t(p) + 1]; ++k) {
            const float* f = FaceNormal(triangles[size_t(k)]);
            n[0] += f[0];
            n[1] += f[1];
            n[2] += f[2];
        }
        if (!Normalise(n)) Fault("point " + std::to_string(p) + " has a zero-length normal");
    }
}

void Objet3d::SetPosition(float x, float y, float z) {
    position_[0] = x;
    position_[1] = y;
    position_[2] = z;
}

void Objet3d::TransformPoints(const float m[9], float cx, float cy, float cz) {
    for (int i = 0; i < nbpoints_; ++i) {
        const float* p = Point(i);
        // The object's position is added before the camera is subtracted, so points are placed in
        // the world and then made relative to the camera.
        const float d[3] = {p[0] + position_[0] - cx, p[1] + position_[1] - cy, p[2] + position_[2] - cz};
        float* q = &tpoints_[size_t(i) * 3];
        Rotate(m, d, q);
        // A point exactly on the camera plane goes to the screen centre instead of dividing by
        // zero. For example, q = (10, 5, 20) projects to (256 + 128, 128 + 64) = (384, 192).
        if (q[2] != 0.0f) {
            sx_[size_t(i)] = TruncSaturated(q[0] * kFocal / q[2] + kCentreX);
            sy_[size_t(i)] = TruncSaturated(q[1] * kFocal / q[2] + kCentreY);
        } else {
            sx_[size_t(i)] = int(kCentreX);
            sy_[size_t(i)] = int(kCentreY);
        }
        float* tn = &tpnormals_[size_t(i) * 3];
        Rotate(m, PointNormal(i), tn);
    }
    // Each rotated normal component in -1 .. 1 maps to texels 7 .. 247; for example, 0.5 gives
    // 187.
    for (int i = 0; i < nbpoints_; ++i) {
        const float* tn = &tpnormals_[size_t(i) * 3];
        uv_[size_t(i) * 2] = TruncSaturated(tn[0] * 120.0f + 127.0f);
        uv_[size_t(i) * 2 + 1] = TruncSaturated(tn[1] * 120.0f + 127.0f);
    }
}

// Ascending depth, the triangle indices moved along: quicksort with a Hoare partition
// around the middle element. The smaller side is sorted by recursion and the larger one by
// the loop, which bounds the stack by log2 of the count and changes nothing in the result.
void Objet3d::SortByDepth() {
    struct Sorter {
        float* depth;
        int* order;
        void Sort(int lo, int hi) {
            while (lo < hi) {
                // The scans stop on elements that sit on the wrong side of the pivot value, which
                // is in the range, so neither scan runs off the range before the swap.
                const float pivot = depth[lo + (hi - lo) / 2];
                int i = lo, j = hi;
                while (i <= j) {
                    while (depth[i] < pivot) ++i;
                    while (depth[j] > pivot) --j;
                    if (i <= j) {
                        std::swap(depth[i], depth[j]);
                        std::swap(order[i], order[j]);
                        ++i;
                        --j;
                    }
                }
                if (j - lo < hi - i) {
                    Sort(lo, j);
                    lo = i;
                } else {
                    Sort(i, hi);
                    hi = j;
                }
            }
        }
    };
    Sorter{depth_.data(), order_.data()}.Sort(0, nbpolys_ - 1);
}

bool Objet3d::Drawable(int t, float cx, float cy, float cz) const {
    const int* c = Poly(t);
    for (int k = 0; k < 3; ++k) {
        const int x = sx_[size_t(c[k])], y = sy_[size_t(c[k])];
        if (x < kMinX || x >= kMaxX || y <= kMinY || y >= kMaxY) return false;
    }
    // The face turns towards the camera: (P0 - camera) . normal <= 0, P0 placed where the
    // object stands.
    const float* p = Point(c[0]);
    const float* n = FaceNormal(t);
    // Uses object-space normals with world-placed points, so this test does not depend on the
    // camera rotation.
    const float d = (p[0] + position_[0] - cx) * n[0] + (p[1] + position_[1] - cy) * n[1] +
                    (p[2] + position_[2] - cz) * n[2];
    return d <= 0.0f;
}

void Objet3d::Run(const float camera[9], float cx, float cy, float cz, const wSurface32& texture) {
    TransformPoints(camera, cx, cy, cz);
    for (int t = 0; t < nbpolys_; ++t) {
        const int* c = Poly(t);
        const float d = (tpoints_[size_t(c[0]) * 3 + 2] + tpoints_[size_t(c[1]) * 3 + 2] +
                         tpoints_[size_t(c[2]) * 3 + 2]) / 3.0f;
        depth_[size_t(t)] = d == d ? d : 0.0f;  // a NaN depth would leave the order undefined
        order_[size_t(t)] = t;
    }
    SortByDepth();
    // Walks the ascending order from its end, so the largest mean z is drawn first and nearer
    // triangles paint over it.
    for (int k = nbpolys_ - 1; k >= 0; --k) {
        const int t = order_[size_t(k)];
        if (!Drawable(t, cx, cy, cz)) continue;
        const int* c = Poly(t);
        wTexturedCorner corner[3];
        for (int i = 0; i < 3; ++i) {
            const size_t p = size_t(c[i]);
            corner[i] = {sx_[p], sy_[p], uv_[p * 2], uv_[p * 2 + 1]};
        }
        DrawTexturedTriangle(destination_, texture, corner[0], corner[1], corner[2]);
    }
}
