// Seeded random triangles: every fill routine runs on the same random picture at every
// kernel level this processor has (scalar, SSE2) and through the plain reference
// rasterizer; all must leave the same bytes over the whole backing picture (so a write
// outside the destination window is caught too). Destinations are windows whose pitch
// exceeds their width, of odd and even widths; triangles cross every edge, and some are
// degenerate (equal corners, one row, collinear), huge (far beyond the int range of the
// screen) or carry corners at the ends of the int range. A failing case prints its seed:
// replay it alone by setting kOnlySeed.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>

#include "Engine3dTestSupport.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenduListPoly.h"
#include "gfx2d/BlendKernels.h"

namespace {

using e3dtest::kPx;

constexpr int kCases = 20000;
constexpr int kOnlySeed = -1;

enum Op { kFlat, kFlatAdds, kTexture, kTextureAdds, kMulti, kOpCount };
using Routine = void (*)(const w3dpolygon&, const wSurface32&);
const Routine kFast[kOpCount] = {raster::DrawFlat, raster::DrawFlatAdds, raster::DrawTexture, raster::DrawTextureAdds,
                                 raster::DrawMultiAddsAdds};
const Routine kReference[kOpCount] = {raster::reference::DrawFlat, raster::reference::DrawFlatAdds,
                                      raster::reference::DrawTexture, raster::reference::DrawTextureAdds,
                                      raster::reference::DrawMultiAddsAdds};

struct Textures {
    wSurface32 t1 = e3dtest::RandomTexture(1);
    wSurface32 t2 = e3dtest::RandomTexture(2);
    wSurface32 narrow{256, 128};
};
Textures& TheTextures() {
    static Textures t;
    return t;
}

// A corner coordinate (16.16) along an axis of `size` pixels.
int32_t Coordinate(std::mt19937& rng, int size, int kind) {
    switch (kind) {
        case 0:  // near the surface, crossing its edges, any fraction
            return std::uniform_int_distribution<int32_t>(-size / 2 * kPx - 3 * kPx, (size + size / 2 + 3) * kPx)(rng);
        case 1:  // on whole pixels
            return std::uniform_int_distribution<int32_t>(-3, size + 3)(rng) * kPx;
        case 2:  // huge
            return std::uniform_int_distribution<int32_t>(-(1 << 30), 1 << 30)(rng);
        default: {  // the ends of the int range and their neighbours
            static const int32_t kEnds[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -2147000000, 2147000000, 0, -1};
            return kEnds[rng() % std::size(kEnds)];
        }
    }
}

int32_t TextureCoordinate(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0: return std::uniform_int_distribution<int32_t>(0, 256 * kPx)(rng);
        case 1: return std::uniform_int_distribution<int32_t>(-4096 * kPx, 4096 * kPx)(rng);
        case 2: return static_cast<int32_t>(rng());
        default: return std::uniform_int_distribution<int32_t>(-8, 8)(rng) * 64 * kPx;
    }
}

struct Case {
    Op op;
    int w, h, margin;
    std::unique_ptr<e3dtest::ScreenTriangle> tri;
    std::unique_ptr<w3dRenduListPoly> owner;
};

Case MakeCase(int seed) {
    std::mt19937 rng(static_cast<uint32_t>(seed));
    Case c;
    c.op = static_cast<Op>(seed % kOpCount);
    const bool large = rng() % 8 == 0;
    c.w = std::uniform_int_distribution<int>(1, large ? 300 : 45)(rng);
    c.h = std::uniform_int_distribution<int>(1, large ? 120 : 30)(rng);
    c.margin = std::uniform_int_distribution<int>(0, 3)(rng);
    const int kind = rng() % 10 < 6 ? 0 : int(rng() % 4);
    int32_t p[6];
    for (int k = 0; k < 3; ++k) {
        p[2 * k] = Coordinate(rng, c.w, kind == 0 || rng() % 8 ? kind : int(rng() % 4));
        p[2 * k + 1] = Coordinate(rng, c.h, kind == 0 || rng() % 8 ? kind : int(rng() % 4));
    }
    switch (rng() % 10) {
        case 0: p[2] = p[0], p[3] = p[1]; break;             // two equal corners
        case 1: p[3] = p[5] = p[1]; break;                    // one row
        case 2:  // nearly collinear
            p[4] = static_cast<int32_t>(p[0] + 2 * (int64_t(p[2]) - p[0]) / 3);
            p[5] = static_cast<int32_t>(p[1] + 2 * (int64_t(p[3]) - p[1]) / 3);
            break;
        case 3: p[3] = p[1]; break;                           // flat top or bottom
        default: break;
    }
    c.tri = std::make_unique<e3dtest::ScreenTriangle>(p[0], p[1], p[2], p[3], p[4], p[5]);
    w3dpolygon& poly = c.tri->poly;
    // Mostly drawn from the side it shows, as the render lists queue them; sometimes not.
    poly.outside = (rng() % 8 == 0) ? uint8_t(rng() % 2) : uint8_t(poly.SideTest() ? 1 : 0);
    poly.colour = wPixel32::FromWord(static_cast<uint32_t>(rng()));
    for (int k = 0; k < 3; ++k) {
        poly.map1U[k] = TextureCoordinate(rng), poly.map1V[k] = TextureCoordinate(rng);
        poly.map2U[k] = TextureCoordinate(rng), poly.map2V[k] = TextureCoordinate(rng);
    }
    if (rng() % 40 == 0) c.tri->v[rng() % 3].cam.z = 0.5f;  // too near: nothing is drawn
    c.owner = std::make_unique<w3dRenduListPoly>();
    Textures& t = TheTextures();
    c.owner->texture1 = rng() % 50 == 0 ? &t.narrow : &t.t1;
    c.owner->texture2 = &t.t2;
    poly.owner = c.owner.get();
    return c;
}

std::string Describe(int seed, const Case& c) {
    std::string s = "seed " + std::to_string(seed) + " op " + std::to_string(c.op) + " dest " + std::to_string(c.w) +
                    "x" + std::to_string(c.h) + " corners";
    for (const w3dVertex& v : c.tri->v) s += " (" + std::to_string(v.sx) + ", " + std::to_string(v.sy) + ")";
    return s + " outside " + std::to_string(c.tri->poly.outside);
}

TEST(RasterizerRandom, FastRoutinesMatchTheReferenceAtEveryLevel) {
    const blend::wKernelLevel levels[] = {blend::wKernelLevel::Scalar, blend::wKernelLevel::Sse2};
    int drawn = 0;
    for (int seed = 0; seed < kCases; ++seed) {
        if (kOnlySeed >= 0 && seed != kOnlySeed) continue;
        const Case c = MakeCase(seed);
        std::mt19937 rng(static_cast<uint32_t>(seed) ^ 0x9e3779b9u);
        e3dtest::Framed ref(c.w, c.h, c.margin);
        for (int y = 0; y < ref.backing.height; ++y) {
            for (int x = 0; x < ref.backing.width; ++x) ref.backing.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
        }
        e3dtest::Framed before(c.w, c.h, c.margin);
        before.backing.Copy(ref.backing, 0, 0);
        kReference[c.op](c.tri->poly, ref.view);
        drawn += !SamePixels(before.backing, ref.backing);
        for (blend::wKernelLevel level : levels) {
            e3dtest::Framed fast(c.w, c.h, c.margin);
            fast.backing.Copy(before.backing, 0, 0);
            blend::SetLevel(level);
            kFast[c.op](c.tri->poly, fast.view);
            blend::SetForceScalar(false);
            ASSERT_TRUE(SamePixels(fast.backing, ref.backing))
                << Describe(seed, c) << " level " << static_cast<int>(level);
        }
    }
    // The cases must draw something often enough to mean anything.
    if (kOnlySeed < 0) {
        EXPECT_GT(drawn, kCases / 3);
    }
}

}  // namespace
