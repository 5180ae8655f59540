#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "gfx2d/Grid.h"
#include "gfx2d/Surface32.h"

namespace {

wGrid Sized(int pas) {
    wGrid g;
    g.Init(pas);
    return g;
}

// Texel (x, y) of the test texture: distinct in every byte, so a wrong fetch shows.
wPixel32 TexelColour(int x, int y) { return wPixel32(x, y, (x * 7 + y * 13) & 255, (x ^ y) & 255); }

wSurface32 MakeTexture(int width = 256, int height = 256) {
    wSurface32 t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) t.At(x, y) = TexelColour(x & 255, y & 255);
    return t;
}

TEST(Grid, InitSizes) {
    struct {
        int pas, nx, ny, deca;
    } cases[] = {{16, 33, 17, 4}, {8, 65, 33, 3}};
    for (const auto& c : cases) {
        wGrid g = Sized(c.pas);
        EXPECT_EQ(g.nx, c.nx);
        EXPECT_EQ(g.ny, c.ny);
        EXPECT_EQ(g.pas, c.pas);
        EXPECT_EQ(g.deca, c.deca);
        ASSERT_TRUE(g.x && g.y);
        EXPECT_EQ(g.PointCount(), c.nx * c.ny);
        g.x[g.PointCount() - 1] = 1;  // the last point exists (the sanitizer builds check it)
    }
    wGrid g = Sized(16);
    g.Init(12);  // releases and stays empty
    EXPECT_TRUE(g.Empty());
    EXPECT_FALSE(g.x);
    g.Twirl(1.0f);  // nothing to write
    EXPECT_TRUE(g.Empty());
    EXPECT_FALSE(g.x);
    wGrid fresh;
    EXPECT_EQ(fresh.pas, 16);
    EXPECT_EQ(fresh.deca, 0);
    EXPECT_TRUE(fresh.Empty());
}

TEST(Grid, RotozoomIdentityValues) {
    wGrid g = Sized(16);
    g.Rotozoom(0.0f, 1.0f, 0, 0);
    for (int j = 0; j < g.ny; ++j) {
        for (int i = 0; i < g.nx; ++i) {
            ASSERT_EQ(g.x[g.Index(i, j)], 65536 + 4096 * j) << i << "," << j;
            ASSERT_EQ(g.y[g.Index(i, j)], 32768 - 4096 * i) << i << "," << j;
        }
    }
}

// One point per deformation on a 16-pixel grid (X = 16 i, Y = 16 j, dx = X - 256,
// dy = Y - 128), worked out by hand from the formulas in double precision, with a value
// rounded to float where the deformation keeps one ((f) below):
//
// twirl 1.5 at (0, 0): dx = -256, dy = -128, r = int(sqrt(81920)) = 286;
//   a = (f)((sin((286 + 4.5) / 20) * 40 / (28.6 + 10) + 200) / 5 - 1.57) = 38.62186050
//   s = (f)sin(a) = 0.79726380, c = (f)cos(a) = 0.60363102
//   x = int((-128 s - 256 c + 256) * 512) = -296, y = int((-128 c + 256 s + 128) * 256) = 65237
// twirl 1.5 at the centre (16, 8): dx = dy = 0, so x = 256 * 512, y = 128 * 256.
// boule (3, -7, 60) at (2, 1): cx = (f)(sin(0.3) * 50 + 32 - 256.01) = -209.23399354,
//   cy = (f)(cos(-0.7) * 50 + 16 - 128.01) = -73.76789093,
//   d = (f)(sqrt(cx^2 + cy^2) / 2 + 60) = 170.92854309
//   x = int((atan(cx / d) * 60 + 3) * 256) = -12838, y = int((atan(cy / d) * 60 - 7) * 256) = -8050
// wobbler 2.25 at (5, 3): p2 = 4.5, t = (f)(-80 + 4.5) = -75.5, dx + p2 = -171.5
//   x = int((sin(-7.55) * 7 + sin(-5.285) * 3 + 80 - 128) * 512) = -26704
//   y = int((sin(-171.5 / 15 + 3) * 7 + sin(-5.285) * 3 + 48) * 256) = 11433
// sol 0.5 at (3, 2): U = 24, V = 16 (steps of 8 whatever the cell size)
//   x = int(5120000 / 36.1 + 384) = 142212, y = int((24 - 160.1) / 26.1 * 65536 / pi + 131072) = 22291
// interf (1.25, 100, 50, 400, 200) at (7, 4): P = 640; X = 112, Y = 64
//   ax = int(111.99 - 100) = 11, ay = int(63.99 - 50) = 13 -> x = int(sqrt(290) * 768 + 640) = 13718
//   bx = int(111.99 - 400) = -288, by = int(63.99 - 200) = -136 -> y = int(sqrt(101440) * 768 + 640) = 245245
// roto (5, 1.5, 10, 20) at (3, 2): a = -0.5, c = (f)(cos a / 1.5) = 0.58505505,
//   s = (f)(sin a / 1.5) = -0.31961703; dC = int(c * 65536) = 38342, dS = -20946
//   X0 = int((f)(256 c - 128 s - 10) * 65536) = 11841377, Y0 = int((f)(256 s + 128 c - 20) * 65536) = -1765206
//   X = X0 + 32 dC - 48 dS = 14073729, Y = Y0 - 32 dS - 48 dC = -2935350
//   x = X >> 8 = 54975, y = Y >> 8 = -11467
TEST(Grid, DeformationSpotValues) {
    wGrid g = Sized(16);
    struct {
        const char* name;
        void (*apply)(wGrid&);
        int i, j, x, y;
    } cases[] = {
        {"twirl", [](wGrid& g) { g.Twirl(1.5f); }, 0, 0, -296, 65237},
        {"twirl centre", [](wGrid& g) { g.Twirl(1.5f); }, 16, 8, 256 * 512, 128 * 256},
        {"boule", [](wGrid& g) { g.Boule(3, -7, 60.0f); }, 2, 1, -12838, -8050},
        {"wobbler", [](wGrid& g) { g.Wobbler(2.25f); }, 5, 3, -26704, 11433},
        {"sol", [](wGrid& g) { g.Sol(0.5f); }, 3, 2, 142212, 22291},
        {"interf", [](wGrid& g) { g.Interf(1.25f, 100, 50, 400, 200); }, 7, 4, 13718, 245245},
        {"roto", [](wGrid& g) { g.Rotozoom(5.0f, 1.5f, 10, 20); }, 3, 2, 54975, -11467},
    };
    for (const auto& c : cases) {
        c.apply(g);
        EXPECT_EQ(g.x[g.Index(c.i, c.j)], c.x) << c.name;
        EXPECT_EQ(g.y[g.Index(c.i, c.j)], c.y) << c.name;
    }
}

TEST(Grid, SolStepsByEightWhateverTheCellSize) {
    wGrid a = Sized(16), b = Sized(8);
    a.Sol(3.0f);
    b.Sol(3.0f);
    for (int j = 0; j < a.ny; ++j)
        for (int i = 0; i < a.nx; ++i) {
            EXPECT_EQ(a.x[a.Index(i, j)], b.x[b.Index(i, j)]);
            EXPECT_EQ(a.y[a.Index(i, j)], b.y[b.Index(i, j)]);
        }
}

TEST(Grid, MorphEndsReproduceTheGrids) {
    wGrid g1 = Sized(16), g2 = Sized(16), m = Sized(16);
    g1.Twirl(7.0f);
    g2.Wobbler(3.0f);
    m.Morph(g1, g2, 0.0f);
    EXPECT_EQ(0, std::memcmp(m.x.get(), g1.x.get(), sizeof(int32_t) * m.PointCount()));
    EXPECT_EQ(0, std::memcmp(m.y.get(), g1.y.get(), sizeof(int32_t) * m.PointCount()));
    m.Morph(g1, g2, 1.0f);
    EXPECT_EQ(0, std::memcmp(m.x.get(), g2.x.get(), sizeof(int32_t) * m.PointCount()));
    EXPECT_EQ(0, std::memcmp(m.y.get(), g2.y.get(), sizeof(int32_t) * m.PointCount()));
    m.Morph(g1, g2, 0.5f);
    EXPECT_EQ(m.x[0], static_cast<int>(static_cast<float>(g2.x[0] - g1.x[0]) * 0.5 + g1.x[0]));

    // Morph2: the weight at (i, j) is cos(i/4 + s/2)/2 + s/2 with s = sin(j/4 + coeff).
    m.Morph2(g1, g2, 0.3f);
    const double s = std::sin(2 * 0.25 + 0.3f);
    const float w = static_cast<float>(std::cos(5 * 0.25 + static_cast<float>(s * 0.5)) * 0.5 +
                                       static_cast<float>(s * 0.5));
    const int k = m.Index(5, 2);
    EXPECT_EQ(m.x[k], static_cast<int>(static_cast<float>(g2.x[k] - g1.x[k]) * double(w) + g1.x[k]));

    // Grids of another size leave the grid as it was.
    wGrid small = Sized(8);
    const int before = m.x[0];
    m.Morph(small, g2, 0.5f);
    EXPECT_EQ(m.x[0], before);
}

TEST(Grid, PoserRotozoomShowsTheTextureTurned) {
    wSurface32 tex = MakeTexture();
    wSurface32 dst(512, 256);
    wGrid g = Sized(16);
    g.Rotozoom(0.0f, 1.0f, 0, 0);
    dst.Poser(tex, g);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(dst.At(i * 16, j * 16), TexelColour(16 * j, (128 - 16 * i) & 255)) << i << "," << j;
}

TEST(Grid, PoserWrapsCoordinates) {
    wSurface32 tex = MakeTexture();
    wSurface32 dst(512, 256);
    for (int pas : {8, 16}) {
        wGrid g = Sized(pas);
        for (int k = 0; k < g.PointCount(); ++k) {
            g.x[k] = -256;          // texel column -1 -> 255
            g.y[k] = 65536 + 512;  // texel row 258 -> 2
        }
        dst.Poser(tex, g);
        for (int y = 0; y < 256; y += 37)
            for (int x = 0; x < 512; x += 41) ASSERT_EQ(dst.At(x, y), TexelColour(255, 2));
    }
}

// Steps per row and pixel are differences / pas: an arithmetic shift for 16-pixel cells,
// a division toward zero for 8-pixel cells. A left edge going from 0 to -7 steps by -1 per
// row with the shift and by 0 with the division, which shows in the texel column.
TEST(Grid, PoserStepsShiftFor16AndDivideFor8) {
    wSurface32 tex = MakeTexture();
    wSurface32 dst(512, 256);
    for (int pas : {16, 8}) {
        wGrid g = Sized(pas);
        for (int k = 0; k < g.PointCount(); ++k) g.x[k] = g.y[k] = 0;
        g.x[g.Index(0, 1)] = -7;
        for (wPoserPath path : {wPoserPath::Scalar, wPoserPath::Sse2, wPoserPath::Avx2}) {
            if (!PoserPathAvailable(path)) continue;
            SetPoserPath(path);
            dst.Poser(tex, g);
            EXPECT_EQ(dst.At(0, 1), TexelColour(pas == 16 ? 255 : 0, 0)) << pas;
            EXPECT_EQ(dst.At(0, 0), TexelColour(0, 0)) << pas;
        }
        SetPoserPath(wPoserPath::Auto);
    }
}

TEST(Grid, PoserRefusesWhatIsTooSmall) {
    wSurface32 tex = MakeTexture();
    wSurface32 smallTex = MakeTexture(128, 256);
    wSurface32 dst(512, 256), smallDst(511, 256);
    dst.Clear(wPixel32(1, 2, 3));
    smallDst.Clear(wPixel32(1, 2, 3));
    wGrid g = Sized(16), empty;
    g.Rotozoom(0.0f, 1.0f, 0, 0);
    std::vector<int> inten(static_cast<size_t>(g.PointCount()), 255);
    EXPECT_FALSE(dst.PoserFits(smallTex, g));
    EXPECT_FALSE(smallDst.PoserFits(tex, g));
    EXPECT_FALSE(dst.PoserFits(tex, empty));
    dst.Poser(smallTex, g);
    dst.Poser(smallTex, g, inten.data());
    dst.Poser(tex, empty);
    smallDst.Poser(tex, g);
    EXPECT_EQ(dst.At(100, 100), wPixel32(1, 2, 3));
    EXPECT_EQ(smallDst.At(100, 100), wPixel32(1, 2, 3));
}

// The fast paths against the plain reference, on random grids, intensities out of range,
// both cell sizes, a texture and a destination whose pitch is larger than their width.
class GridPoserPath : public testing::TestWithParam<wPoserPath> {
protected:
    void SetUp() override {
        if (!PoserPathAvailable(GetParam())) GTEST_SKIP() << "processor lacks this path";
        SetPoserPath(GetParam());
    }
    void TearDown() override { SetPoserPath(wPoserPath::Auto); }
};

INSTANTIATE_TEST_SUITE_P(Paths, GridPoserPath,
                         testing::Values(wPoserPath::Auto, wPoserPath::Sse2, wPoserPath::Avx2));

TEST_P(GridPoserPath, MatchesReferenceBitForBit) {
    std::mt19937 rng(1234 + static_cast<int>(GetParam()));
    wSurface32 texPlain = MakeTexture();
    wSurface32 bigTex = MakeTexture(300, 270);
    wSurface32 texWindow = wSurface32::Window(bigTex, 7, 9, 263, 265);
    wSurface32 bigDst(530, 260);
    wSurface32 dstWindow = wSurface32::Window(bigDst, 3, 2, 518, 258);
    for (int round = 0; round < 24; ++round) {
        const int pas = round % 2 ? 8 : 16;
        const bool withIntensity = round % 4 >= 2;
        const wSurface32& tex = round % 3 == 0 ? texWindow : texPlain;
        wGrid g = Sized(pas);
        std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
        std::uniform_int_distribution<int32_t> near(-300000, 300000);
        std::uniform_int_distribution<int32_t> level(-400, 700);
        std::vector<int> inten(static_cast<size_t>(g.PointCount()));
        for (int k = 0; k < g.PointCount(); ++k) {
            g.x[k] = round >= 20 ? any(rng) : near(rng);
            g.y[k] = round >= 20 ? any(rng) : near(rng);
            inten[static_cast<size_t>(k)] = round >= 22 ? any(rng) : level(rng);
        }
        const int* in = withIntensity ? inten.data() : nullptr;
        wSurface32 expected(512, 256);
        PoserReference(expected, tex, g, in);
        bigDst.Clear(wPixel32(9, 9, 9, 9));
        if (in) {
            dstWindow.Poser(tex, g, in);
        } else {
            dstWindow.Poser(tex, g);
        }
        for (int y = 0; y < 256; ++y)
            ASSERT_EQ(0, std::memcmp(expected.Row(y), dstWindow.Row(y), 512 * sizeof(wPixel32)))
                << "round " << round << " row " << y;
        // Nothing outside the 512 x 256 area.
        EXPECT_EQ(bigDst.At(2, 1), wPixel32(9, 9, 9, 9));
        EXPECT_EQ(bigDst.At(515, 257), wPixel32(9, 9, 9, 9));
    }
}

TEST(Grid, PoserIntensityScalesEveryByte) {
    wSurface32 tex = MakeTexture();
    wSurface32 dst(512, 256);
    wGrid g = Sized(16);
    g.Rotozoom(0.0f, 1.0f, 0, 0);
    for (int level : {-5, 0, 128, 255, 1000}) {
        std::vector<int> inten(static_cast<size_t>(g.PointCount()), level);
        dst.Poser(tex, g, inten.data());
        const int l = std::clamp(level, 0, 255);
        const wPixel32 t = TexelColour(16, 112);
        EXPECT_EQ(dst.At(16, 16), wPixel32(t.r * l >> 8, t.g * l >> 8, t.b * l >> 8, t.a * l >> 8)) << level;
    }
}

}  // namespace
