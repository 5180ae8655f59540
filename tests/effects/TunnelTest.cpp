#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EffectsTestSupport.h"
#include "effects/Tunnel.h"

namespace {

// A point of the tunnel computed in double precision straight from the geometry: the ray
// ((X - 256) / f, (Y - 128) / f, 128) turned by the camera (about z, then x, then y),
// meets the cylinder x^2 + y^2 = 256^2 at the positive root.
struct ModelPoint {
    double x, y;
    int intensity;
};

ModelPoint Model(int X, int Y, double f, double ax, double ay, double az, double tz) {
    f = std::fmin(std::fmax(f, 0.25), 2.0);
    const double k = 6.28312 / 256;
    const double a = ax * k, b = -ay * k, c = az * k;
    double v[3] = {(X - 256) / f, (Y - 128) / f, 128.0};
    // about z by c, then about x by a, then about y by -b (the sines of b enter negated)
    double r[3] = {std::cos(c) * v[0] - std::sin(c) * v[1], std::sin(c) * v[0] + std::cos(c) * v[1], v[2]};
    double s[3] = {r[0], std::cos(a) * r[1] - std::sin(a) * r[2], std::sin(a) * r[1] + std::cos(a) * r[2]};
    double d[3] = {std::cos(b) * s[0] - std::sin(b) * s[2], s[1], std::sin(b) * s[0] + std::cos(b) * s[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (double& e : d) e /= len;
    const double qa = d[0] * d[0] + d[1] * d[1];
    const double root = std::sqrt(4 * 65536 * qa);
    if (root < 0.1) return {0, 0, 0};
    const double t = root / (2 * qa + 0.001);
    const double hx = t * d[0], hy = t * d[1], depth = t * d[2];
    const double e = std::fabs(std::trunc(depth));
    const double fade = e * 255 / 2000;
    return {std::fabs(tz + depth) * 153.6, std::fabs(std::atan2(hx, hy) * 256 / 3.14156) * 256,
            fade >= 255 ? 0 : static_cast<int>(255 - fade)};
}

wTunnel MadeTunnel(int taille) {
    wTunnel t;
    t.Init(RandomPicture(256, 256, 1), taille);
    return t;
}

TEST(Tunnel, InitChoosesTheCellSize) {
    const struct {
        int taille, nx, ny;
    } cases[] = {{8, 65, 33}, {16, 33, 17}, {12, 33, 17}, {0, 33, 17}, {-8, 33, 17}};
    for (const auto& c : cases) {
        wTunnel t = MadeTunnel(c.taille);
        EXPECT_EQ(t.grid.nx, c.nx) << c.taille;
        EXPECT_EQ(t.grid.ny, c.ny) << c.taille;
        EXPECT_EQ(t.origine[0], 0.0f);
        EXPECT_EQ(t.origine[2], 0.0f);
    }
}

// Every grid point against the double-precision model: texture coordinates within a few
// 1/256 of a texel (single against double precision), intensities within one step.
TEST(Tunnel, PointsFollowTheCylinderGeometry) {
    const struct {
        int taille;
        float fov, ax, ay, az, tz;
    } cases[] = {{16, 1, 0, 0, 0, 0},       {16, 1.5f, 10, -20, 30, 500}, {8, 0.6f, -5, 3, 100, -1200},
                 {16, 0.1f, 0, 0, 0, 0},    {16, 7.0f, 40, 0, 0, 0},      {8, 1, 0, 12.5f, 0, 80}};
    for (const auto& c : cases) {
        wTunnel t = MadeTunnel(c.taille);
        t.Compute(c.fov, c.ax, c.ay, c.az, c.tz);
        EXPECT_EQ(t.origine[2], c.tz);
        for (int j = 0; j < t.grid.ny; ++j) {
            for (int i = 0; i < t.grid.nx; ++i) {
                const int k = t.grid.Index(i, j);
                const ModelPoint m = Model(i * t.grid.pas, j * t.grid.pas, c.fov, c.ax, c.ay, c.az, c.tz);
                const double slack = 4 + 1e-5 * std::fabs(m.x);
                ASSERT_NEAR(t.grid.x[k], m.x, slack) << i << "," << j << " fov " << c.fov;
                ASSERT_NEAR(t.grid.y[k], m.y, 4) << i << "," << j << " fov " << c.fov;
                ASSERT_NEAR(t.intensite[k], m.intensity, 1) << i << "," << j << " fov " << c.fov;
            }
        }
    }
}

// The ray through the middle of the screen runs along the axis: the point there is black
// with coordinates 0, whatever the turn about the axis and the camera's place on it.
TEST(Tunnel, PointOnTheAxisIsBlack) {
    for (int taille : {8, 16}) {
        for (float az : {0.0f, 17.0f, 64.0f}) {
            wTunnel t = MadeTunnel(taille);
            t.Compute(1, 0, 0, az, 345);
            const int k = t.grid.Index(256 / t.grid.pas, 128 / t.grid.pas);
            EXPECT_EQ(t.grid.x[k], 0);
            EXPECT_EQ(t.grid.y[k], 0);
            EXPECT_EQ(t.intensite[k], 0);
        }
    }
}

// Points deeper than 2000 units are black; near the axis the wall is far. At fov 1 the
// point 8 pixels right of the middle meets the wall 3629 units away; the one 16 pixels
// right 1983 units away, just short of black: 255 - 1983 * 255 / 2000 = 2.2.
TEST(Tunnel, PointsPastTheFadeDepthAreBlack) {
    wTunnel fine = MadeTunnel(8);
    fine.Compute(1, 0, 0, 0, 0);
    EXPECT_EQ(fine.intensite[fine.grid.Index(33, 16)], 0);
    EXPECT_EQ(fine.intensite[fine.grid.Index(34, 16)], 2);
    int black = 0;
    for (int j = 0; j < fine.grid.ny; ++j) {
        for (int i = 0; i < fine.grid.nx; ++i) {
            const ModelPoint m = Model(i * 8, j * 8, 1, 0, 0, 0, 0);
            const double depth = m.x / 153.6;
            if (depth > 2001) {
                EXPECT_EQ(fine.intensite[fine.grid.Index(i, j)], 0) << i << "," << j;
                ++black;
            }
            if (depth < 1990 && !(i == 32 && j == 16)) {  // the axis point is black anyway
                EXPECT_GT(fine.intensite[fine.grid.Index(i, j)], 0) << i << "," << j;
            }
        }
    }
    EXPECT_GE(black, 5);
}

// Run computes the grid for its own arguments, in their order, and draws the texture
// through it with the intensities: the same grid as a second tunnel's Compute with those
// arguments, the same bytes as the plain grid fill over that second grid, and black in the
// middle of the screen.
TEST(Tunnel, RunDrawsTheTextureThroughTheShadedGrid) {
    for (int taille : {8, 16}) {
        wTunnel t = MadeTunnel(taille);
        wSurface32 frame(512, 256);
        t.Run(frame, 0.8f, 3, 4, 5, 100);
        wTunnel ref = MadeTunnel(taille);
        ref.Compute(0.8f, 3, 4, 5, 100);
        EXPECT_EQ(t.origine[2], 100.0f);
        for (int k = 0; k < ref.grid.PointCount(); ++k) {
            ASSERT_EQ(t.grid.x[k], ref.grid.x[k]) << taille << " point " << k;
            ASSERT_EQ(t.grid.y[k], ref.grid.y[k]) << taille << " point " << k;
            ASSERT_EQ(t.intensite[k], ref.intensite[k]) << taille << " point " << k;
        }
        wSurface32 expected(512, 256);
        PoserReference(expected, ref.texture, ref.grid, ref.intensite.get());
        EXPECT_EQ(FirstDifference(frame, expected), -1) << taille;
        EXPECT_EQ(frame.At(256, 128), wPixel32(0, 0, 0, 0));
    }
    // A destination smaller than the grid's area is left alone.
    wTunnel t = MadeTunnel(16);
    wSurface32 small = RandomPicture(300, 200, 3), before = Clone(small);
    t.Run(small, 1, 0, 0, 0, 0);
    EXPECT_EQ(FirstDifference(small, before), -1);
}

}  // namespace
