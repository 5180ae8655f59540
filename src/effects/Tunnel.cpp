#include "effects/Tunnel.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "effects/EffectMath.h"

namespace {

constexpr double kTurn = 6.28312;  // the angles' 256 steps make this turn

struct Vec3 {
    float x, y, z;
};

// The camera rotation of the angles (radians a, b, c about x, y, z), rows times a column
// vector:
//   | cc cb - sc sb sa   -sc cb - cc sb sa   -sb ca |
//   | sc ca               cc ca              -sa    |
//   | sc cb sa + cc sb    cc cb sa - sc sb    cb ca |
struct Camera {
    float m[3][3];
    Camera(double a, double b, double c) {
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        const double cc = std::cos(c), sc = std::sin(c);
        const double r[3][3] = {{cc * cb - sc * sb * sa, -sc * cb - cc * sb * sa, -sb * ca},
                                {sc * ca, cc * ca, -sa},
                                {sc * cb * sa + cc * sb, cc * cb * sa - sc * sb, cb * ca}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = static_cast<float>(r[i][j]);
    }
    Vec3 Rotate(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

// Scaled to length 1; a squared length that is not positive counts as 0.1.
Vec3 Normalized(Vec3 v) {
    float s = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!(s > 0.0f)) s = 0.1f;
    const float k = 1.0f / std::sqrt(s);
    return {v.x * k, v.y * k, v.z * k};
}

struct TunnelPoint {
    int32_t x, y;  // texture coordinates, 8.8
    int intensity; // 0 .. 255
};

// Where the ray from o along the unit direction d meets the cylinder.
TunnelPoint CastRay(const float o[3], Vec3 d) {
    const float qa = d.x * d.x + d.y * d.y;
    const float qb = 2.0f * (o[1] * d.y + o[0] * d.x);
    const float qc = o[0] * o[0] + o[1] * o[1] - wTunnel::kRadius * wTunnel::kRadius;
    const float disc = qb * qb - qc * qa * 4.0f;
    const float s = std::sqrt(disc);
    // Along the axis the ray never meets the wall: black. (A negative discriminant, which
    // an origin inside the cylinder never gives, counts the same.)
    if (!(s >= 0.1f)) return {0, 0, 0};
    const float t1 = (-qb - s) / (2.0f * qa + 0.001f);
    const float t2 = (s - qb) / (2.0f * qa + 0.001f);
    const float t = t1 >= 0.0f ? t1 : t2;
    const float hx = o[0] + t * d.x, hy = o[1] + t * d.y, hz = o[2] + t * d.z;
    TunnelPoint p;
    p.x = TruncToInt32(std::fabs(hz) * 153.6);
    p.y = TruncToInt32(std::fabs(std::atan2(hx, hy) * 256.0 / 3.14156) * 256.0);
    // Depth in whole units, as a 64-bit magnitude so that the conversion's INT32_MIN of
    // an unbounded depth stays far (and black).
    const int64_t e = std::llabs(static_cast<int64_t>(TruncToInt32(hz - o[2])));
    const float fade = static_cast<float>(e) * 255.0f / wTunnel::kFadeDepth;
    p.intensity = fade >= 255.0f ? 0 : static_cast<int>(255.0f - fade);
    return p;
}

}  // namespace

void wTunnel::Init(const wSurface32& tex, int tailleGrille) {
    texture = tex;
    grid.Init(tailleGrille == 8 ? 8 : 16);
    intensite = std::make_unique<int[]>(static_cast<size_t>(grid.PointCount()));
    origine[0] = origine[1] = origine[2] = 0.0f;
}

void wTunnel::Compute(float f, float anglex, float angley, float anglez, float translationz) {
    if (!(f >= 0.25f)) f = 0.25f;  // not-a-number too
    if (f > 2.0f) f = 2.0f;
    fov = f;
    origine[2] = translationz;
    const Camera cam(anglex * kTurn / 256.0, -angley * kTurn / 256.0, anglez * kTurn / 256.0);
    const int pas = grid.pas;
    for (int j = 0; j < grid.ny; ++j) {
        for (int i = 0; i < grid.nx; ++i) {
            const Vec3 ray{static_cast<float>(i * pas - 256) / f, static_cast<float>(j * pas - 128) / f, 128.0f};
            const TunnelPoint p = CastRay(origine, Normalized(cam.Rotate(ray)));
            const int k = grid.Index(i, j);
            grid.x[k] = p.x;
            grid.y[k] = p.y;
            intensite[k] = p.intensity;
        }
    }
}

void wTunnel::Run(wSurface32& dst, float f, float anglex, float angley, float anglez, float translationz) {
    if (grid.Empty() || !intensite) return;
    Compute(f, anglex, angley, anglez, translationz);
    dst.Poser(texture, grid, intensite.get());
}
