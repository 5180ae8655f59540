// Seeded random blits: every operation runs on the same random pictures once at every
// kernel level this processor has (scalar, SSE2, AVX2), and through a plain per-pixel model
// written here from the lane formulas and the clip rule. All must give the same bytes over
// the whole backing arrays (so a write outside a window is caught too).
// Destinations and sources are windows whose pitch exceeds their width, of odd and even
// widths, placed across every edge. A failing case prints its seed: replay it alone by
// setting kOnlySeed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Gfx2dTestSupport.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"

namespace {

constexpr int kCases = 4000;
constexpr int kOnlySeed = -1;

enum Op {
    kCopy, kCopyKey, kAdds, kProd, kMix, kScaledAdd, kMixLut, kSpriteLut, kLimite, kCycle3,
    kBlur, kBlurMix, kBlurMixAdds, kClear, kRectangle, kRectangleAdds, kCadre, kCircle,
    kSpriteAdds, kOpCount
};

struct Rect {
    int x1, y1, x2, y2;
};

// A window of a backing array of its own, so that clones can be compared whole.
struct Picture {
    wSurface32 backing;
    Rect r;
    wSurface32 View() const { return wSurface32::Window(backing, r.x1, r.y1, r.x2, r.y2); }
    Picture Clone() const {
        Picture p{wSurface32(backing.width, backing.height), r};
        for (int y = 0; y < backing.height; ++y)
            for (int x = 0; x < backing.width; ++x) p.backing.At(x, y) = backing.At(x, y);
        return p;
    }
};

Picture RandomPicture(std::mt19937& rng, int maxW, int maxH) {
    std::uniform_int_distribution<int> wd(1, maxW), hd(1, maxH);
    const int w = wd(rng), h = hd(rng);
    // Margins of 0..3 on each side: pitch > width most of the time.
    std::uniform_int_distribution<int> m(0, 3);
    const int l = m(rng), t = m(rng), rr = m(rng), b = m(rng);
    Picture p{wSurface32(w + l + rr, h + t + b), {l, t, l + w, t + h}};
    FillRandom(p.backing, rng);
    return p;
}

struct Case {
    Op op;
    Picture dst, src1, src2, src3;
    wSurface8 lut;
    int x, y, radius;
    unsigned char level;
    bool ownTables;  // a wTransparence of its own instead of the process-wide one
    wPixel32 key, colour, colour2;
    int rx1, ry1, rx2, ry2;
    float cx, cy, cr;
    float sx, sy;  // sprite scales
};

// Bytes a blend likes to meet: the ends, the lut thresholds, and anything.
unsigned char InterestingByte(std::mt19937& rng) {
    static const unsigned char kEdges[] = {0, 1, 20, 21, 29, 30, 64, 65, 89, 90, 127, 128, 254, 255};
    return rng() % 3 == 0 ? kEdges[rng() % std::size(kEdges)] : static_cast<unsigned char>(rng());
}

Case MakeCase(int seed) {
    std::mt19937 rng(static_cast<uint32_t>(seed));
    Case c{};
    c.op = static_cast<Op>(seed % kOpCount);
    c.dst = RandomPicture(rng, 40, 12);
    c.src1 = RandomPicture(rng, 24, 9);
    const wSurface32 s = c.src1.View();
    c.src2 = RandomPicture(rng, 24, 9);
    c.src3 = RandomPicture(rng, 24, 9);
    c.lut.resize(s.width, s.height);
    for (int i = 0; i < s.width * s.height; ++i) c.lut.pixels[i] = InterestingByte(rng);
    const wSurface32 d = c.dst.View();
    c.x = std::uniform_int_distribution<int>(-s.width - 2, d.width + 2)(rng);
    c.y = std::uniform_int_distribution<int>(-s.height - 2, d.height + 2)(rng);
    c.level = InterestingByte(rng);
    c.ownTables = rng() % 2 == 0;
    c.radius = rng() % 8 == 0 ? int(rng() % 60) : int(rng() % 6);
    // The key is often one of the source's own pixels, with a different fourth byte at times.
    c.key = s.At(int(rng() % s.width), int(rng() % s.height));
    if (rng() % 4 == 0) c.key.a ^= 1;
    c.colour = wPixel32::FromWord(rng());
    c.colour2 = wPixel32::FromWord(rng());
    std::uniform_int_distribution<int> cx(-5, d.width + 5), cy(-5, d.height + 5);
    c.rx1 = cx(rng), c.ry1 = cy(rng), c.rx2 = cx(rng), c.ry2 = cy(rng);
    c.cx = std::uniform_real_distribution<float>(-10.0f, d.width + 10.0f)(rng);
    c.cy = std::uniform_real_distribution<float>(-10.0f, d.height + 10.0f)(rng);
    c.cr = std::uniform_real_distribution<float>(0.0f, 20.0f)(rng);
    // Scale 1 now and then, else shrunk or stretched up to four times.
    std::uniform_real_distribution<float> scale(0.2f, 4.0f);
    c.sx = rng() % 4 == 0 ? 1.0f : scale(rng);
    c.sy = rng() % 4 == 0 ? 1.0f : scale(rng);
    return c;
}

void RunOp(const Case& c, wSurface32 dst) {
    const wSurface32 s = c.src1.View();
    static const wTransparence ownTables;
    const wTransparence& t = c.ownTables ? ownTables : gTransparence;
    switch (c.op) {
        case kCopy: dst.Copy(s, c.x, c.y); break;
        case kCopyKey: dst.Copy(s, c.key, c.x, c.y); break;
        case kAdds: dst.CopyAdds(s, c.x, c.y); break;
        case kProd: dst.prod(s, c.x, c.y); break;
        case kMix: dst.CopyTransparence(s, t, c.level, c.x, c.y); break;
        case kScaledAdd: dst.CopyTransparenceAdss(s, t, c.level, c.x, c.y); break;
        case kMixLut: dst.CopyTransparenceFromSurface8(s, c.lut, t, c.x, c.y); break;
        case kSpriteLut: dst.CopySpriteFromSurface8(s, c.lut, t, c.level, c.x, c.y); break;
        case kLimite: dst.Limite(c.lut, c.x, c.y, c.colour, c.colour2); break;
        case kCycle3:
            dst.CopyTransparenceCycle3(t, s, c.src2.View(), c.src3.View(), c.level, c.x, c.y);
            break;
        case kBlur: dst.blurh(s, c.x, c.y, c.radius, c.colour); break;
        case kBlurMix: dst.BlurHTransparence(s, t, c.level, c.x, c.y, c.radius, c.colour); break;
        case kBlurMixAdds: dst.BlurHTransparenceAdds(s, t, c.level, c.x, c.y, c.radius, c.colour); break;
        case kClear: dst.Clear(c.colour); break;
        case kRectangle: dst.Rectangle(c.rx1, c.ry1, c.rx2, c.ry2, c.colour); break;
        case kRectangleAdds: dst.RectangleAdds(c.rx1, c.ry1, c.rx2, c.ry2, c.colour); break;
        case kCadre: dst.Cadre(c.rx1, c.ry1, c.rx2, c.ry2, c.colour); break;
        case kCircle: dst.DrawCircleAdds(c.cx, c.cy, c.cr, c.colour); break;
        case kSpriteAdds: dst.DrawSpriteAdds(s, c.sx, c.sy, c.x, c.y); break;
        case kOpCount: break;
    }
}

// --- The per-pixel model --------------------------------------------------------------------

uint8_t Lane(wPixel32 p, int k) { return (&p.b)[k]; }

template <class F>
wPixel32 PerLane(wPixel32 d, wPixel32 s, F f) {
    wPixel32 out;
    for (int k = 0; k < 4; ++k) (&out.b)[k] = static_cast<uint8_t>(f(Lane(d, k), Lane(s, k)));
    return out;
}

int Mix(int s, int d, int level) { return (s * level + d * (255 - level)) >> 8; }

// The blurred pixel at source column c of source row sy: box of 2n + 1 columns, the
// border colour outside the row, the sum times 1 / (2n + 1.0) truncated. The columns of
// the box inside the row are summed one by one and the others counted as border, so that
// a box far wider than the row costs no more than the row.
wPixel32 ModelBlur(const wSurface32& s, int sy, int64_t c, int n, wPixel32 border) {
    const int64_t lo = std::max<int64_t>(c - n, 0), hi = std::min<int64_t>(c + n, s.width - 1);
    const int64_t inside = hi >= lo ? hi - lo + 1 : 0, outside = 2 * int64_t(n) + 1 - inside;
    int64_t sum[3] = {outside * border.r, outside * border.g, outside * border.b};
    for (int64_t k = lo; k <= hi; ++k) {
        const wPixel32 p = s.At(int(k), sy);
        sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
    }
    const double inv = 1.0 / (2 * n + 1.0);
    return wPixel32(int(sum[0] * inv), int(sum[1] * inv), int(sum[2] * inv));
}

void RunModel(const Case& c, wSurface32 dst) {
    const wSurface32 s = c.src1.View();
    const int W = dst.width, H = dst.height;
    const wSurface32 cycle[3] = {s, c.src2.View(), c.src3.View()};
    const bool lutOk = c.lut.width == s.width && c.lut.height == s.height;
    switch (c.op) {
        case kBlur: case kBlurMix: case kBlurMixAdds: {
            const int n = c.radius;
            for (int Y = 0; Y < H; ++Y) {
                for (int X = 0; X < W; ++X) {
                    const int64_t col = int64_t(X) - c.x, row = int64_t(Y) - c.y;
                    if (row < 0 || row >= s.height || col < -n || col > s.width + n) continue;
                    const wPixel32 b = ModelBlur(s, int(row), col, n, c.colour);
                    wPixel32& d = dst.At(X, Y);
                    if (c.op == kBlur) d = b;
                    else if (c.op == kBlurMix) d = PerLane(d, b, [&](int dd, int ss) { return Mix(ss, dd, c.level); });
                    else d = PerLane(d, b, [&](int dd, int ss) { return std::min(255, dd + Mix(ss, dd, c.level)); });
                }
            }
            return;
        }
        case kClear:
            FillSolid(dst, c.colour);
            return;
        case kRectangle: case kRectangleAdds: case kCadre: {
            // Corners clamped into the surface and put in order. Rectangle and Cadre: both
            // corners inclusive, Cadre only the outline. RectangleAdds: x clamped into
            // [0, W] with the right column excluded, y as the others; a saturating add.
            const int xmax = c.op == kRectangleAdds ? W : W - 1;
            const int xa = std::clamp(c.rx1, 0, xmax), xb = std::clamp(c.rx2, 0, xmax);
            const int ya = std::clamp(c.ry1, 0, H - 1), yb = std::clamp(c.ry2, 0, H - 1);
            const int left = std::min(xa, xb), right = std::max(xa, xb);
            const int top = std::min(ya, yb), bottom = std::max(ya, yb);
            for (int Y = top; Y <= bottom; ++Y) {
                for (int X = left; X <= right; ++X) {
                    wPixel32& d = dst.At(X, Y);
                    if (c.op == kRectangle) d = c.colour;
                    else if (c.op == kCadre) {
                        if (X == left || X == right || Y == top || Y == bottom) d = c.colour;
                    } else if (X < right) {
                        d = PerLane(d, c.colour, [](int dd, int ss) { return std::min(255, dd + ss); });
                    }
                }
            }
            return;
        }
        case kCircle: {
            // One span per row coordinate v = cy - r, cy - r + 1, ... below cy + r: row
            // int(v), half = sqrt(r^2 - int(v - cy)^2), columns int(cx - half) up to but not
            // including int(cx + half), added with saturation; a span past either side is
            // left out whole.
            for (float v = c.cy - c.cr; v < c.cy + c.cr; v += 1.0f) {
                const float dy = std::trunc(v - c.cy);
                const float half = std::sqrt(c.cr * c.cr - dy * dy);
                if (!(half >= 0.0f)) continue;
                const double row = std::trunc(v), left = std::trunc(c.cx - half), right = std::trunc(half + c.cx);
                if (row < 0 || row >= H || left < 0 || right >= W) continue;
                for (int X = int(left); X < int(right); ++X) {
                    wPixel32& d = dst.At(X, int(row));
                    d = PerLane(d, c.colour, [](int dd, int ss) { return std::min(255, dd + ss); });
                }
            }
            return;
        }
        case kSpriteAdds: {
            // The sprite's placement and stepping are checked by hand in the blit tests;
            // here the model is the scalar path (the comparison with SSE2 still holds).
            blend::SetForceScalar(true);
            RunOp(c, dst);
            blend::SetForceScalar(false);
            return;
        }
        default: break;
    }
    for (int Y = 0; Y < H; ++Y) {
        for (int X = 0; X < W; ++X) {
            const int sx = X - c.x, sy = Y - c.y;
            if (sx < 0 || sy < 0) continue;
            wPixel32& d = dst.At(X, Y);
            if (c.op == kLimite) {
                if (sx >= c.lut.width || sy >= c.lut.height) continue;
                const int v = c.lut.pixels[sy * c.lut.width + sx];
                if (v >= 65 && v <= 89) d = c.colour;
                else if (v >= 21 && v <= 29) d = c.colour2;
                continue;
            }
            const wSurface32& src = c.op == kCycle3 ? cycle[c.level % 3] : s;
            if (sx >= src.width || sy >= src.height) continue;
            const wPixel32 p = src.At(sx, sy);
            const int L = c.level;
            switch (c.op) {
                case kCopy: d = p; break;
                case kCopyKey: if (p.Word() != c.key.Word()) d = p; break;
                case kAdds: d = PerLane(d, p, [](int dd, int ss) { return std::min(255, dd + ss); }); break;
                case kProd: d = PerLane(d, p, [](int dd, int ss) { return (dd * ss) >> 8; }); break;
                case kMix: d = PerLane(d, p, [L](int dd, int ss) { return Mix(ss, dd, L); }); break;
                case kScaledAdd: case kCycle3: {
                    const int level = c.op == kCycle3 ? 128 : L;
                    d = PerLane(d, p, [level](int dd, int ss) { return std::min(255, dd + ((ss * level) >> 8)); });
                    break;
                }
                case kMixLut:
                    if (lutOk) {
                        const int l = c.lut.pixels[sy * c.lut.width + sx];
                        d = PerLane(d, p, [l](int dd, int ss) { return Mix(ss, dd, l); });
                    }
                    break;
                case kSpriteLut:
                    if (lutOk && c.lut.pixels[sy * c.lut.width + sx] >= L) d = p;
                    break;
                default: break;
            }
        }
    }
}

// The kernel levels this processor runs, lowest first.
std::vector<blend::wKernelLevel> Levels() {
    std::vector<blend::wKernelLevel> levels{blend::wKernelLevel::Scalar, blend::wKernelLevel::Sse2};
    if (blend::BestLevel() == blend::wKernelLevel::Avx2) levels.push_back(blend::wKernelLevel::Avx2);
    return levels;
}

const char* LevelName(blend::wKernelLevel level) {
    switch (level) {
        case blend::wKernelLevel::Scalar: return "scalar";
        case blend::wKernelLevel::Sse2: return "SSE2";
        case blend::wKernelLevel::Avx2: return "AVX2";
    }
    return "?";
}

// c run with the kernels capped at level, on a copy of its destination.
Picture RunAt(const Case& c, blend::wKernelLevel level) {
    Picture out = c.dst.Clone();
    blend::SetLevel(level);
    RunOp(c, out.View());
    blend::SetForceScalar(false);
    return out;
}

const char* kOpNames[kOpCount] = {"Copy", "CopyKey", "CopyAdds", "prod", "CopyTransparence",
                                  "CopyTransparenceAdss", "CopyTransparenceFromSurface8",
                                  "CopySpriteFromSurface8", "Limite", "Cycle3", "blurh",
                                  "BlurHTransparence", "BlurHTransparenceAdds", "Clear", "Rectangle",
                                  "RectangleAdds", "Cadre", "DrawCircleAdds", "DrawSpriteAdds"};

}  // namespace

TEST(BlitRandom, EveryKernelLevelAndTheModelAgreeByteForByte) {
    int failures = 0;
    for (int seed = 0; seed < kCases && failures < 10; ++seed) {
        if (kOnlySeed >= 0 && seed != kOnlySeed) continue;
        const Case c = MakeCase(seed);
        Picture model = c.dst.Clone();
        RunModel(c, model.View());
        std::string wrong;
        for (blend::wKernelLevel level : Levels()) {
            const Picture out = RunAt(c, level);
            if (!SamePixels(out.backing, model.backing)) wrong += std::string(LevelName(level)) + " ";
        }
        if (!wrong.empty()) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << " (" << kOpNames[c.op] << "): " << wrong << "differs from the model";
        }
    }
}

TEST(BlitRandom, WholeFramesGoThroughAsOneRow) {
    // Gapless rows (pitch = width on both sides, the source covering whole rows) are
    // handed to the kernels as one long row, long enough for every unrolled loop.
    for (int seed = 0; seed < 3 * kOpCount; ++seed) {
        Case c = MakeCase(seed);
        std::mt19937 rng(static_cast<uint32_t>(seed));
        const int w = 37 + seed % 4, h = 5;
        c.dst = Picture{wSurface32(w, h), {0, 0, w, h}};
        c.src1 = Picture{wSurface32(w, h + seed % 3), {0, 0, w, h + seed % 3}};
        FillRandom(c.dst.backing, rng);
        FillRandom(c.src1.backing, rng);
        c.lut.resize(w, h + seed % 3);
        FillRandom(c.lut, rng);
        c.x = 0;
        c.y = seed % 3 - 1;
        Picture model = c.dst.Clone();
        RunModel(c, model.View());
        for (blend::wKernelLevel level : Levels()) {
            EXPECT_TRUE(SamePixels(RunAt(c, level).backing, model.backing))
                << "seed " << seed << " " << kOpNames[c.op] << " " << LevelName(level);
        }
    }
}

TEST(BlitRandom, WideRowsAndLargeRadiiTakeEveryPath) {
    // Rows long enough for the unrolled SIMD loops, and blur radii past the fast path's
    // limit, where the reference path takes over. Both blurs, at the fastest level and
    // forced scalar, are held to the per-pixel model over the whole backing array.
    std::mt19937 rng(99);
    for (int radius : {0, 1, 2, 8, 24, 37, 101, 128, 129, 4096, 4111, 4112, 100000}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        // Source of 3 rows, destination of 4 inside a margin: the blur placed one row down
        // writes rows 1..3, the mixed one placed one row up writes rows 0..1.
        const int sw = std::uniform_int_distribution<int>(200, 300)(rng);
        const int dw = std::uniform_int_distribution<int>(250, 320)(rng);
        Picture src{wSurface32(sw + 3, 5), {1, 1, 1 + sw, 4}};
        Picture dst{wSurface32(dw + 5, 6), {2, 1, 2 + dw, 5}};
        FillRandom(src.backing, rng);
        FillRandom(dst.backing, rng);
        const wPixel32 border(10, 200, 30, 77);

        Case blur{};
        blur.op = kBlur;
        blur.src1 = src;
        blur.x = -5, blur.y = 1, blur.radius = radius, blur.colour = border;
        Case adds{};
        adds.op = kBlurMixAdds;
        adds.src1 = src;
        adds.x = 9, adds.y = -1, adds.radius = radius, adds.colour = border;
        adds.level = 77;  // ownTables false: gTransparence
        Picture model = dst.Clone();
        RunModel(blur, model.View());
        RunModel(adds, model.View());
        EXPECT_FALSE(SamePixels(model.backing, dst.backing));

        for (bool scalar : {false, true}) {
            Picture out = dst.Clone();
            blend::SetForceScalar(scalar);
            out.View().blurh(src.View(), blur.x, blur.y, radius, border);
            out.View().BlurHTransparenceAdds(src.View(), gTransparence, adds.level, adds.x, adds.y, radius, border);
            blend::SetForceScalar(false);
            EXPECT_TRUE(SamePixels(out.backing, model.backing)) << (scalar ? "scalar" : "fastest level");
        }
    }
}
