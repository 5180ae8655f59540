#pragma once
// A deformation grid: texture coordinates at the points of a coarse grid over a 512 x 256
// pixel area, recomputed every frame by one of the deformations below and then drawn by
// wSurface32::Poser, which interpolates the coordinates over each cell and fetches texels
// from a 256 x 256 texture.
//
// Layout: point (i, j), column i in [0, nx) and row j in [0, ny), is element j * nx + i of
// both arrays and sits on the destination at pixel (i * pas, j * pas). nx = 512 / pas + 1
// and ny = 256 / pas + 1: 65 x 33 points for pas 8, 33 x 17 for pas 16.
//
// Coordinates are 8.8 fixed point in texels: coordinate c selects texel (c >> 8) & 255, so
// 256 units are one texel and coordinates wrap every 256 texels (arithmetic shift, so
// negative coordinates wrap too).

#include <cstdint>
#include <memory>

class wGrid {
public:
    static constexpr int kAreaWidth = 512;
    static constexpr int kAreaHeight = 256;

    // Releases any arrays; for a cell size other than 8 or 16 leaves the grid without
    // arrays (nx = ny = 0) and reports nothing. Otherwise sizes the grid and allocates both
    // arrays, zeroed.
    void Init(int cellSize);

    int PointCount() const { return nx * ny; }
    bool Empty() const { return PointCount() == 0; }
    int Index(int i, int j) const { return j * nx + i; }

    // Deformations: each writes every point and reads nothing of the previous values.
    void Twirl(float phase);
    void Boule(int tx, int ty, float factor);                   // lens
    void Rotozoom(float phase, float etir, int tx, int ty);     // rotation and zoom
    void Wobbler(float phase);
    void Sol(float phase);                                      // perspective floor
    void Interf(float phase, int txx, int txy, int tyx, int tyy);  // two-ring interference
    // Blends of two grids of this grid's size, point by point: coeff 0 gives g1, 1 gives
    // g2. Grids of another size leave this grid unchanged.
    void Morph(const wGrid& g1, const wGrid& g2, float coeff);
    // The same with a weight that varies over the grid in waves.
    void Morph2(const wGrid& g1, const wGrid& g2, float coeff);

    std::unique_ptr<int32_t[]> x;  // first texture coordinate of each point, 8.8
    std::unique_ptr<int32_t[]> y;  // second texture coordinate of each point, 8.8
    int8_t nx = 0;                 // points per row
    int8_t ny = 0;                 // rows of points
    int8_t pas = 16;               // cell size in pixels: 8 or 16
    int8_t deca = 0;               // log2(pas)

private:
    bool SameSize(const wGrid& g) const { return g.nx == nx && g.ny == ny && g.x && g.y; }
};

class wSurface32;
// The plain per-pixel version of wSurface32::Poser (intensite may be null), kept as the
// reference that the fast path is tested against bit for bit.
void PoserReference(wSurface32& dst, const wSurface32& texture, const wGrid& grid, const int* intensite);

// The kernels behind wSurface32::Poser: the plain reference, SSE2, and AVX2 when the
// processor has it (the default picks the fastest available). Tests and benchmarks force
// one; a path the processor lacks leaves the default.
enum class wPoserPath { Auto, Scalar, Sse2, Avx2 };
void SetPoserPath(wPoserPath path);
bool PoserPathAvailable(wPoserPath path);
