/*
 * Builds closed triangle meshes as `LwoObject`s: a torus and an apple-like body of revolution.
 * Each function sweeps angles to lay out a grid of points, then walks the grid with an index
 * lambda whose modulo wraps the last column or ring back to the first, so the surface closes. Each
 * grid cell is split into two triangles through `AddTriangle`.
 */
#include "lwowriter/LwoShapes.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Computes in double and narrows to float only when the point is stored.
std::array<float, 3> At(double x, double y, double z) { return {float(x), float(y), float(z)}; }

}  // namespace

LwoObject MakeTorus(int rings, int sides, float R, float r) {
    LwoObject o;
    for (int i = 0; i < rings; ++i) {
        const double a = 2 * kPi * i / rings;
        for (int j = 0; j < sides; ++j) {
            const double b = 2 * kPi * j / sides;
            const double d = R + r * std::cos(b);
            o.points.push_back(At(d * std::cos(a), r * std::sin(b), d * std::sin(a)));
        }
    }
    // With rings = 4 and sides = 3, `index(4, 2)` wraps to 0 * 3 + 2 = 2, closing the tube back
    // onto ring 0.
    auto index = [&](int i, int j) { return (i % rings) * sides + (j % sides); };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            // `p` is the current corner, `q` the next ring, `s` the next side and `t` diagonal to
            // `p`. Both triangles keep the winding that points out of the shape.
            const int p = index(i, j), q = index(i + 1, j), s = index(i, j + 1), t = index(i + 1, j + 1);
            o.AddTriangle(p, s, q);
            o.AddTriangle(q, s, t);
        }
    return o;
}

LwoObject MakePomu(int rows, int columns, float radius) {
    LwoObject o;
    // Replaces the default name, so surface 1 used by `AddTriangle` is "Pomu".
    o.surfaces = {"Pomu"};
    // Profile: latitude phi from the top pole (0) to the bottom one (pi); the poles are
    // drawn inward (the dimples) and the girth swells a little above the middle.
    auto profile = [&](double phi, double theta) {
        const double s = std::sin(phi), c = std::cos(phi);
        // Equals 0.32 at the poles, where s = 0, and is about 1.5e-5 at the equator, where exp(-1
        // / 0.09) makes it vanish.
        const double dimple = 0.32 * std::exp(-(s * s) / (0.3 * 0.3));
        const double lobes = 1.0 + 0.05 * std::cos(5 * theta) * s;
        const double girth = s * (1.0 + 0.12 * c) * lobes;
        // At the top pole c = 1, so y = radius * (0.92 - 0.32) = 0.6 * radius, while girth is 0 so
        // x and z are 0.
        return At(radius * girth * std::cos(theta), radius * (0.92 * c - dimple * c),
                  radius * girth * std::sin(theta));
    };
    // Each pole is a single point rather than a ring of coincident points, which would make
    // triangles degenerate.
    o.points.push_back(profile(0, 0));  // top pole
    for (int i = 1; i < rows; ++i)
        for (int j = 0; j < columns; ++j) o.points.push_back(profile(kPi * i / rows, 2 * kPi * j / columns));
    o.points.push_back(profile(kPi, 0));  // bottom pole
    const int top = 0, bottom = int(o.points.size()) - 1;
    // Ring i, from 1 to rows - 1, follows the top pole. With columns = 8, `index(2, 8)` = 1 + 8 +
    // 0 = 9, wrapping to ring 2's first point.
    auto index = [&](int i, int j) { return 1 + (i - 1) * columns + (j % columns); };
    // The top fan lists (j + 1, j) while the bottom fan lists (j, j + 1). The opposite order keeps
    // both fans facing outward.
    for (int j = 0; j < columns; ++j) o.AddTriangle(top, index(1, j + 1), index(1, j));
    for (int i = 1; i + 1 < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const int p = index(i, j), q = index(i + 1, j), s = index(i, j + 1), t = index(i + 1, j + 1);
            o.AddTriangle(p, s, q);
            o.AddTriangle(q, s, t);
        }
    // `bottom` is the last point, pushed after every ring.
    for (int j = 0; j < columns; ++j) o.AddTriangle(bottom, index(rows - 1, j), index(rows - 1, j + 1));
    return o;
}
