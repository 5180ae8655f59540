#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "EffectsTestSupport.h"
#include "FatalCatcher.h"
#include "effects/Voxel.h"
#include "gfx2d/BlendKernels.h"

namespace {

using PixelFn = std::function<wPixel32(int x, int y)>;

wSurface32 Map(const PixelFn& f, int size = 512) {
    wSurface32 s(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) s.At(x, y) = f(x, y);
    return s;
}
wSurface32 Heights(const std::function<int(int x, int y)>& h) {
    return Map([&](int x, int y) { const int v = h(x, y); return wPixel32(v, 0, 0); });
}
wSurface32 Uniform(wPixel32 p) { return Map([=](int, int) { return p; }); }

// Rolling hills and a pattern of colours: every path of the renderer gets used.
struct Hills {
    wSurface32 colour = Map([](int x, int y) { return wPixel32((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255); });
    wSurface32 height = Heights([](int x, int y) {
        const double a = x * 6.2831853 / 512, b = y * 6.2831853 / 512;
        return static_cast<int>(110 + 60 * std::sin(a * 3) * std::cos(b * 2) + 25 * std::sin(a * 7 + b * 5));
    });
    wSurface32 sky = Map([](int x, int y) { return wPixel32(x & 255, 128, y & 255); });
};
const Hills& TheHills() {
    static const Hills h;
    return h;
}

wVoxel HillsVoxel() {
    wVoxel v;
    v.Init(TheHills().colour, TheHills().sky, TheHills().height, 250, wPixel32(90, 100, 120));
    return v;
}

constexpr int32_t kOne = 65536;

TEST(Voxel, TablesFollowTheirRules) {
    wVoxel v;
    v.Init(Uniform(wPixel32(0, 0, 0)), Uniform(wPixel32(0, 0, 0)), Uniform(wPixel32(0, 0, 0)), 100,
           wPixel32(100, 50, 200));
    auto entry = [&](int fx, int fy) { return v.bilinear[fx << 5 | fy]; };
    EXPECT_EQ(entry(0, 0)[0], 16384);
    EXPECT_EQ(entry(0, 0)[3], 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(entry(16, 16)[k], 4096);
    // fx = 0.25: top-left 0.75, bottom-left 0, top-right 0.25, bottom-right 0
    EXPECT_EQ(entry(8, 0)[0], 12288);
    EXPECT_EQ(entry(8, 0)[1], 0);
    EXPECT_EQ(entry(8, 0)[2], 4096);
    for (const auto& e : v.bilinear) {
        const int sum = e[0] + e[1] + e[2] + e[3];
        EXPECT_GE(sum, 16381);
        EXPECT_LE(sum, 16384);
    }
    auto shade = [&](int s, int c) { return v.shading[s * 256 + c]; };
    EXPECT_EQ(shade(128, 77), 77);
    EXPECT_EQ(shade(64, 201), 100);
    EXPECT_EQ(shade(255, 200), 255);
    EXPECT_EQ(shade(0, 200), 0);
    auto fog = [&](int a, int c) { return v.fog[a * 256 + c]; };
    EXPECT_EQ(fog(0, 255), 254);
    EXPECT_EQ(fog(255, 255), 0);
    EXPECT_EQ(fog(128, 200), 99);
    EXPECT_EQ(v.fogColour[128][0], 100);  // b: 128 * 200 >> 8
    EXPECT_EQ(v.fogColour[128][2], 50);   // r
    EXPECT_EQ(v.inverse[3], 21845);
    EXPECT_FLOAT_EQ(v.projection[0], 1.0f / 768);
    EXPECT_FLOAT_EQ(v.projection[99], 1.0f / 76800);
    EXPECT_EQ(v.ceiling, 100 * kOne);

    // The bands: every 4 from 1, then steps of (z >> 6) + 2, + 3 from 512, + 4 from 768.
    ASSERT_GE(v.bands.size(), 60u);
    EXPECT_EQ(v.bands[0].z, 1);
    EXPECT_EQ(v.bands[47].z, 189);
    EXPECT_EQ(v.bands[48].z, 192);
    EXPECT_EQ(v.bands[49].z, 197);
    for (size_t i = 1; i < v.bands.size(); ++i) {
        const wVoxel::Band& b = v.bands[i];
        const int prev = v.bands[i - 1].z;
        const int step = prev < 189 ? 4 : (prev >> 6) + (prev < 512 ? 2 : prev < 768 ? 3 : 4);
        if (b.z != 192 && b.z != 512 && b.z != 768) {
            EXPECT_EQ(b.z, prev + step) << i;
        }
        EXPECT_EQ(b.fogRow, b.z < 512 ? 0 : (b.z - 512) / 2) << b.z;
        EXPECT_EQ(b.far, b.z >= 768) << b.z;
    }
    EXPECT_LT(v.bands.back().z, 1024);
    EXPECT_GE(v.bands.back().z, 1024 - ((1024 >> 6) + 4));
}

// Each pixel's colour is scaled by its slope toward the row above: clamp(c * s / 128) with
// s = 2 * (above - here) + 128. Rows alternate between heights 10 and 40.
TEST(Voxel, TerrainIsShadedByTheSlopeTowardTheRowAbove) {
    wVoxel v;
    v.Init(Uniform(wPixel32(200, 100, 40)), Uniform(wPixel32(0, 0, 0)),
           Heights([](int, int y) { return y % 2 ? 10 : 40; }), 100, wPixel32(0, 0, 0));
    EXPECT_EQ(v.terrain.At(7, 0), wPixel32(200, 100, 40, 40));    // row 0 keeps its colours
    EXPECT_EQ(v.terrain.At(7, 5), wPixel32(255, 146, 58, 10));    // 30 below: s = 188, lit
    EXPECT_EQ(v.terrain.At(7, 6), wPixel32(106, 53, 21, 40));     // 30 above: s = 68, darker
    EXPECT_EQ(v.terrain.At(511, 511), wPixel32(255, 146, 58, 10));
}

TEST(Voxel, GroundIsInterpolatedBetweenSamplesAndWraps) {
    wVoxel v;
    const wSurface32 black = Uniform(wPixel32(0, 0, 0));
    v.Init(black, black, Heights([](int x, int) { return x & 255; }), 300, wPixel32(0, 0, 0));
    EXPECT_EQ(v.GroundHeight(10 * kOne + 0x8000, 33 * kOne), 10 * kOne + kOne / 2);
    // Between column 511 (height 255) and column 0 (height 0): the map wraps.
    EXPECT_EQ(v.GroundHeight(511 * kOne + 0x8000, 0), 32640 * 256);
    EXPECT_EQ(v.GroundHeight(-kOne / 2, 0), 32640 * 256);
    wVoxel rows;
    rows.Init(black, black, Heights([](int, int y) { return y & 255; }), 300, wPixel32(0, 0, 0));
    EXPECT_EQ(rows.GroundHeight(4 * kOne, 20 * kOne + 0x4000), 20 * kOne + kOne / 4);
}

TEST(Voxel, CameraStaysBetweenGroundAndCeiling) {
    const wSurface32 black = Uniform(wPixel32(0, 0, 0));
    const struct {
        int32_t hauteur, expected;
    } cases[] = {
        {50 * kOne, 108 * kOne},   // below the ground: raised 8 above it
        {-5 * kOne, 108 * kOne},
        {103 * kOne, 103 * kOne},  // above the ground: kept
        {150 * kOne, 150 * kOne},
        {300 * kOne, 192 * kOne},  // above the ceiling: lowered 8 below it
    };
    for (const auto& c : cases) {
        wVoxel v;
        v.Init(black, black, Heights([](int, int) { return 100; }), 200, wPixel32(0, 0, 0));
        wSurface32 frame(512, 256);
        v.Run(frame, c.hauteur, 40 * kOne, 40 * kOne, 0, 0.6f);
        EXPECT_EQ(v.camh, c.expected) << c.hauteur;
    }
}

wSurface32 Frame(wVoxel& v, int32_t hauteur, int32_t x0, int32_t y0, int32_t x1, int32_t y1, float angle = 0) {
    wSurface32 frame(512, 256);
    v.Run(frame, hauteur, x0, y0, angle, 0.6f);
    v.Run(frame, hauteur, x1, y1, angle, 0.6f);
    return frame;
}

// The camera looks along its travel: standing still it looks along heading 0, exactly as
// when it comes from the west, whatever "angle" says; coming from the north it looks
// elsewhere.
TEST(Voxel, CameraLooksAlongItsTravel) {
    const int32_t x = 200 * kOne + 1234, y = 300 * kOne + 777, h = 180 * kOne;
    wVoxel still = HillsVoxel(), fromWest = HillsVoxel(), fromNorth = HillsVoxel();
    const wSurface32 a = Frame(still, h, x, y, x, y, 1.3f);
    EXPECT_EQ(still.heading, 0.0f);
    const wSurface32 b = Frame(fromWest, h, x - 5 * kOne, y, x, y, -2.0f);
    EXPECT_EQ(fromWest.heading, 0.0f);
    EXPECT_EQ(FirstDifference(a, b), -1);
    const wSurface32 c = Frame(fromNorth, h, x, y - 5 * kOne, x, y);
    EXPECT_FLOAT_EQ(fromNorth.heading, 1.5707964f);
    EXPECT_NE(FirstDifference(a, c), -1);
}

// Map positions wrap every 512 units (2^25 in 16.16): the same view from a place and from
// the place a whole map away, in either direction.
TEST(Voxel, PositionsWrapAroundTheMap) {
    const int32_t turn = 512 * kOne;
    const int32_t x0 = 100 * kOne + 4321, y0 = 50 * kOne + 99, x1 = x0 + 3 * kOne, y1 = y0 + 2 * kOne;
    wVoxel base = HillsVoxel();
    const wSurface32 expected = Frame(base, 170 * kOne, x0, y0, x1, y1);
    const struct {
        int32_t sx, sy;
    } shifts[] = {{turn, 0}, {0, turn}, {-turn, turn}, {3 * turn, -2 * turn}};
    for (const auto& s : shifts) {
        wVoxel v = HillsVoxel();
        const wSurface32 got = Frame(v, 170 * kOne, x0 + s.sx, y0 + s.sy, x1 + s.sx, y1 + s.sy);
        EXPECT_EQ(FirstDifference(got, expected), -1) << s.sx << "," << s.sy;
    }
}

// Every pixel of the 512 x 256 area is drawn (sky included), as pairs of equal pixels, and
// nothing outside it: the destination is a window with a pitch larger than its width.
TEST(Voxel, DrawsEveryPixelOfTheAreaAndNothingElse) {
    const wPixel32 sentinel(1, 2, 3, 0x77);
    const struct {
        int32_t hauteur, x, y;
    } cameras[] = {{0, 10 * kOne, 10 * kOne}, {150 * kOne, 300 * kOne, 20 * kOne}, {240 * kOne, 480 * kOne, 500 * kOne}};
    for (const auto& cam : cameras) {
        wVoxel v = HillsVoxel();
        wSurface32 backing(600, 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 600; ++x) backing.At(x, y) = sentinel;
        wSurface32 window = wSurface32::Window(backing, 30, 20, 590, 290);
        v.Run(window, cam.hauteur, cam.x - kOne, cam.y - kOne, 0, 0.7f);
        v.Run(window, cam.hauteur, cam.x, cam.y, 0, 0.7f);
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 600; ++x) {
                const bool inside = x >= 30 && x < 542 && y >= 20 && y < 276;
                const wPixel32 p = backing.At(x, y);
                if (!inside) {
                    ASSERT_EQ(p, sentinel) << x << "," << y;
                } else {
                    ASSERT_EQ(p.a, 0) << x << "," << y << " camera " << cam.hauteur;
                    if ((x - 30) % 2) {
                        ASSERT_EQ(p, backing.At(x - 1, y)) << x << "," << y;
                    }
                }
            }
        }
    }
    // A destination smaller than the area is left alone.
    wVoxel v = HillsVoxel();
    wSurface32 small = RandomPicture(511, 256, 3), before = Clone(small);
    v.Run(small, 0, 0, 0, 0, 0.7f);
    EXPECT_EQ(FirstDifference(small, before), -1);
}

// Black flat ground, black fog, a sky of one colour: the ground reaches row 129 from the
// bottom (a camera 8 above flat ground sees it up to a row below the horizon), the rows up
// to the horizon fade into fog, and the top row shows the sky unfogged, through the fog
// table's row 0: (255 * c) >> 8. Every row is one colour across the screen.
TEST(Voxel, FlatGroundAndSkyMeetAtTheHorizon) {
    wVoxel v;
    v.Init(Uniform(wPixel32(0, 0, 0)), Uniform(wPixel32(200, 100, 50)), Heights([](int, int) { return 100; }), 200,
           wPixel32(0, 0, 0));
    wSurface32 frame(512, 256);
    v.Run(frame, 0, 77 * kOne, 66 * kOne, 0, 0.6f);
    v.Run(frame, 0, 78 * kOne, 67 * kOne, 0, 0.6f);
    EXPECT_EQ(v.camh, 108 * kOne);
    for (int y = 0; y < 256; ++y)
        for (int x = 1; x < 512; ++x) ASSERT_EQ(frame.At(x, y), frame.At(0, y)) << x << "," << y;
    for (int y = 127; y < 256; ++y) EXPECT_EQ(frame.At(0, y), wPixel32(0, 0, 0, 0)) << y;
    EXPECT_EQ(frame.At(0, 0), wPixel32(199, 99, 49, 0));
    EXPECT_EQ(frame.At(0, 90), wPixel32(199, 99, 49, 0));
    EXPECT_NE(frame.At(0, 120), wPixel32(199, 99, 49, 0));  // fogged near the horizon
}

// A wall across the map hides everything behind it: the ground beyond is green, and no
// pixel may show green. The wall's face is graded from the black ground at its foot to its
// red top, which is above the screen.
TEST(Voxel, WallHidesTheGroundBehindIt) {
    auto wall = [](int x) { return x >= 300 && x < 310; };
    wVoxel v;
    v.Init(Map([&](int x, int) { return wall(x) ? wPixel32(250, 0, 0) : x < 300 ? wPixel32(0, 0, 0) : wPixel32(0, 200, 0); }),
           Uniform(wPixel32(0, 0, 0)), Heights([&](int x, int) { return wall(x) ? 250 : 0; }), 255, wPixel32(0, 0, 0));
    wSurface32 frame(512, 256);
    v.Run(frame, 0, 199 * kOne, 256 * kOne, 0, 0.6f);
    v.Run(frame, 0, 200 * kOne, 256 * kOne, 0, 0.6f);
    int red = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            ASSERT_EQ(frame.At(x, y).g, 0) << x << "," << y;
            red += frame.At(x, y).r > 50;
        }
    }
    EXPECT_GT(red, 512 * 64);
}

// Colours between samples worked out by hand, for both kernels. Flat ground leaves the
// colours unshaded (row 128 of the shading is the identity); the map is black but for
// (200, 100, 40) at (10, 5) and at (0, 0). A weight w takes (channel * w) >> 16 of each
// channel, times 4: w 16384 gives the channel back, 8192 gives 200 -> 4 * 25 = 100,
// 100 -> 4 * 12 = 48, 40 -> 4 * 5 = 20; 4096 gives 4 * 12 = 48, 4 * 6 = 24, 4 * 2 = 8;
// 12288 gives 4 * 37 = 148, 4 * 18 = 72, 4 * 7 = 28.
TEST(Voxel, BilinearColoursByHand) {
    const wPixel32 c(200, 100, 40);
    wVoxel v;
    v.Init(Map([&](int x, int y) { return (x == 10 && y == 5) || (x == 0 && y == 0) ? c : wPixel32(0, 0, 0); }),
           Uniform(wPixel32(0, 0, 0)), Uniform(wPixel32(0, 0, 0)), 100, wPixel32(0, 0, 0));
    const wPixel32 whole(200, 100, 40, 0), half(100, 48, 20, 0), quarter(48, 24, 8, 0), most(148, 72, 28, 0);
    const struct {
        int32_t x, y;
        wPixel32 expected;
    } cases[] = {
        {10 * kOne, 5 * kOne, whole},                      // on the sample: top-left weight 16384
        {10 * kOne + 0x8000, 5 * kOne, half},              // top-left 8192
        {10 * kOne + 0x87ff, 5 * kOne, half},              // only the fraction's top 5 bits count
        {10 * kOne + 0x4000, 5 * kOne, most},              // a quarter across: top-left 12288
        {9 * kOne + 0x8000, 5 * kOne, half},               // top-right 8192
        {10 * kOne, 4 * kOne + 0x8000, half},              // bottom-left 8192
        {9 * kOne + 0x8000, 4 * kOne + 0x8000, quarter},   // bottom-right 4096
        {11 * kOne, 5 * kOne, wPixel32(0, 0, 0, 0)},       // the next sample is black
        {511 * kOne + 0x8000, 0, half},                    // top-right across the wrap: (0, 0)
        {511 * kOne + 0x8000, 511 * kOne + 0x8000, quarter},  // bottom-right across both wraps
        {-0x8000, 0, half},                                // column -1 is column 511
        {512 * kOne, 512 * kOne, whole},                   // 512 is 0
    };
    for (const auto& k : cases) {
        EXPECT_EQ(voxel::BilinearColourScalar(v, k.x, k.y), k.expected) << std::hex << k.x << "," << k.y;
        EXPECT_EQ(voxel::BilinearColourSse2(v, k.x, k.y), k.expected) << std::hex << k.x << "," << k.y;
    }
}

// The packed kernels against the plain ones on random input.
TEST(Voxel, PackedKernelsMatchThePlainOnes) {
    const wVoxel v = HillsVoxel();
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        const int32_t x = static_cast<int32_t>(rng()), y = static_cast<int32_t>(rng());
        ASSERT_EQ(voxel::BilinearColourSse2(v, x, y), voxel::BilinearColourScalar(v, x, y)) << x << "," << y;
    }
    for (int seed = 0; seed < 300; ++seed) {
        rng.seed(static_cast<uint32_t>(seed));
        const int n = 1 + static_cast<int>(rng() % 37);
        wSurface32 row = RandomPicture(n, 1, rng());
        wSurface32 a = Clone(row), b = Clone(row);
        const int fogRow = static_cast<int>(rng() % 256);
        voxel::FogRowScalar(a.pixels, n, v, fogRow);
        voxel::FogRowSse2(b.pixels, n, v, fogRow);
        ASSERT_EQ(FirstDifference(a, b), -1) << seed;

        const wSurface32 out0 = RandomPicture(2 * n + 3, 1, rng());
        wSurface32 o1 = Clone(out0), o2 = Clone(out0);
        voxel::StoreDoubledScalar(o1.pixels + 1, row.pixels, n);
        voxel::StoreDoubledSse2(o2.pixels + 1, row.pixels, n);
        ASSERT_EQ(FirstDifference(o1, o2), -1) << seed;

        // A span within a column of a picture with a pitch larger than two pixels: colours
        // from any start to any end over the rows, as the renderer makes them.
        const int rows = 1 + static_cast<int>(rng() % 60);
        voxel::wSpan span;
        for (int k = 0; k < 3; ++k) {
            const int from = static_cast<int>(rng() % 256), to = static_cast<int>(rng() % 256);
            span.from[k] = from << 16;
            span.step[k] = (to - from) * (65536 / rows);
        }
        const wSurface32 col0 = RandomPicture(5, rows + 2, rng());
        wSurface32 c1 = Clone(col0), c2 = Clone(col0);
        voxel::FillSpanScalar(&c1.At(1, rows), c1.pitch, rows, span);
        voxel::FillSpanSse2(&c2.At(1, rows), c2.pitch, rows, span);
        ASSERT_EQ(FirstDifference(c1, c2), -1) << seed;
    }
}

// Whole frames from random cameras: the packed path and the plain one give the same bytes.
TEST(Voxel, PackedAndPlainFramesAreTheSame) {
    std::mt19937 rng(11);
    for (int i = 0; i < 12; ++i) {
        const int32_t x = static_cast<int32_t>(rng()), y = static_cast<int32_t>(rng());
        const int32_t h = static_cast<int32_t>(rng() % 300) * kOne;
        const int32_t mx = static_cast<int32_t>(rng() % (8 * kOne)) - 4 * kOne;
        const int32_t my = static_cast<int32_t>(rng() % (8 * kOne)) - 4 * kOne;
        const float fov = 0.2f + (rng() % 100) / 100.0f;
        wSurface32 frames[2] = {wSurface32(512, 256), wSurface32(512, 256)};
        for (int scalar = 0; scalar < 2; ++scalar) {
            blend::SetForceScalar(scalar == 1);
            wVoxel v = HillsVoxel();
            v.Run(frames[scalar], h, x - mx, y - my, 0, fov);
            v.Run(frames[scalar], h, x, y, 0, fov);
        }
        blend::SetForceScalar(false);
        ASSERT_EQ(FirstDifference(frames[0], frames[1]), -1) << i;
    }
}

TEST(Voxel, MapsSmallerThan512AreRefused) {
    const wSurface32 big = Uniform(wPixel32(0, 0, 0));
    const wSurface32 small(512, 511);
    wVoxel v;
    EXPECT_NE(CatchFatal([&] { v.Init(small, big, big, 100, wPixel32(0, 0, 0)); }).text.find("512 x 512"),
              std::string::npos);
    EXPECT_NE(CatchFatal([&] { v.Init(big, wSurface32(), big, 100, wPixel32(0, 0, 0)); }).text.find("512 x 512"),
              std::string::npos);
}

}  // namespace
