// The 2D effects on a 512 x 256 frame, each run as its script object's Run runs it, with
// typical parameters. Every figure is also given as a ratio to a memcpy of one frame
// measured in the same run (the table printed at the end).
//   bench_effects2d [--benchmark_filter=...] [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "effects/BallField.h"
#include "effects/DiscRows.h"
#include "effects/LightTrail.h"
#include "effects/LitGrid.h"
#include "effects/RowShift.h"
#include "effects/SoftLine.h"
#include "effects/Strands.h"
#include "effects/TurtleTree.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Font.h"
#include "gfx2d/Grid.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"
#include "script/Expression.h"
#include "shell/Random.h"

namespace {

// One 32-bit frame is 512 x 256 x 4 = 524 288 bytes, the amount every benchmark here counts per
// iteration.
constexpr int kW = 512, kH = 256;

// The seed fixes the picture, so each surface filled with a given seed is the same on every run.
// Every channel of each pixel gets random bits.
void FillRandom(const wSurface32& s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(rng());
}

// A strand picture: a soft glowing line across the middle of each column.
wSurface32 StrandPicture(int w, int h) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; ++y) {
        // d is the distance from the middle row, scaled to 0 to 255. For h = 32: y = 16 gives 0, y
        // = 8 gives 16 x 255 / 32 = 127, and y = 0 gives 255.
        const int d = std::abs(2 * y - h) * 255 / h;
        // Red fades with d, green also ramps from left to right, and blue runs from 128 in the
        // middle down to 1 at the edges. For example, the middle row at x = 256 of 512 gives (255,
        // 127, 128).
        for (int x = 0; x < w; ++x) s.At(x, y) = wPixel32(255 - d, (255 - d) * x / w, 128 - d / 2);
    }
    return s;
}

// frame is the destination of every effect. src and lut are whole-frame sources for the Layer
// blits, texture feeds the grids, sprite and leaf are small images, strand and bar feed the strand
// effect, and work is an 8-bit scratch surface for the ball field. work is left unfilled.
struct Pictures {
    wSurface32 frame{kW, kH}, src{kW, kH}, texture{256, 256}, sprite{32, 32}, leaf{16, 16};
    wSurface32 strand = StrandPicture(512, 32), bar = StrandPicture(512, 12);
    wSurface8 lut{kW, kH}, work{kW, kH};
    Pictures() {
        FillRandom(frame, 1);
        FillRandom(src, 2);
        FillRandom(texture, 3);
        FillRandom(sprite, 4);
        FillRandom(leaf, 5);
        std::mt19937 rng(6);
        // The 8-bit map is filled as one run of kW x kH bytes.
        for (int i = 0; i < kW * kH; ++i) lut.pixels[i] = static_cast<unsigned char>(rng());
    }
};

// The pictures are built once, before the first timing loop, and shared. frame keeps what every
// effect drew, so each benchmark starts from the previous one's output.
Pictures& ThePictures() {
    static Pictures p;
    return p;
}

// Runs op once per iteration on the pictures, the time moving on by a row each time.
template <class Op>
void RunEffect(benchmark::State& state, Op op) {
    Pictures& p = ThePictures();
    // t restarts at 0 for each benchmark and grows by 1 after every op, so the third iteration
    // sees t = 2.
    float t = 0;
    for (auto _ : state) {
        op(p, t);
        t += 1.0f;
        benchmark::DoNotOptimize(p.frame.pixels);
        benchmark::ClobberMemory();
    }
    // One frame's bytes are counted per iteration even for effects that touch only part of the
    // frame, such as a line or text. The rate is therefore frames per second times 524 288 bytes.
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}

// Each body gets a single benchmark, so scalar variants are written as separate bodies. The
// (void)t cast lets bodies that ignore the time compile without warnings.
#define QM_EFFECT_BENCH(name, body)                                                \
    void BM_##name(benchmark::State& state) {                                      \
        RunEffect(state, [&](Pictures& p, float t) { (void)t; body; });            \
    }                                                                              \
    BENCHMARK(BM_##name);

// --- setcolor, tirelum, Line ---------------------------------------------------------------
QM_EFFECT_BENCH(setcolor, p.frame.Clear(wPixel32(10, 20, 30)))
QM_EFFECT_BENCH(tirelum_type1, LightTrail(p.frame, 1, 8))
QM_EFFECT_BENCH(tirelum_type0, LightTrail(p.frame, 0, 8))
QM_EFFECT_BENCH(tirelum_type1_scalar, lighttrail::Scalar(p.frame, 1, 8))
QM_EFFECT_BENCH(tirelum_type0_scalar, lighttrail::Scalar(p.frame, 0, 8))
// One line across the frame per Run, as one Line object draws.
QM_EFFECT_BENCH(Line_mode0, p.frame.DrawLine(3, 7, 500, 250, wPixel32(200, 100, 50)))
QM_EFFECT_BENCH(Line_mode1_soft, DrawSoftLine(p.frame, 3, 7, 500, 250, wPixel32(200, 100, 50)))
QM_EFFECT_BENCH(Line_mode2_cadre, p.frame.Cadre(3, 7, 500, 250, wPixel32(200, 100, 50)))
QM_EFFECT_BENCH(Line_mode3_rectangle, p.frame.Rectangle(3, 7, 500, 250, wPixel32(200, 100, 50)))
QM_EFFECT_BENCH(Line_mode4_rectangleadds, p.frame.RectangleAdds(3, 7, 500, 250, wPixel32(200, 100, 50)))

// --- Layer: a whole-frame source at (0, 0) ---------------------------------------------------
QM_EFFECT_BENCH(Layer_mode0_prod, p.frame.prod(p.src, 0, 0))
QM_EFFECT_BENCH(Layer_mode1_adds, p.frame.CopyAdds(p.src, 0, 0))
QM_EFFECT_BENCH(Layer_mode2_transparence, p.frame.CopyTransparence(p.src, gTransparence, 100, 0, 0))
QM_EFFECT_BENCH(Layer_mode3_lut, p.frame.CopyTransparenceFromSurface8(p.src, p.lut, gTransparence, 0, 0))
QM_EFFECT_BENCH(Layer_mode4_sprite, p.frame.CopySpriteFromSurface8(p.src, p.lut, gTransparence, 100, 0, 0))
QM_EFFECT_BENCH(Layer_mode5_key, p.frame.Copy(p.src, wPixel32(1, 2, 3), 0, 0))
QM_EFFECT_BENCH(Layer_mode6_copy, p.frame.Copy(p.src, 0, 0))
QM_EFFECT_BENCH(Layer_mode7_adss, p.frame.CopyTransparenceAdss(p.src, gTransparence, 100, 0, 0))
QM_EFFECT_BENCH(Layer_mode8_blurh_r4, p.frame.blurh(p.src, 0, 0, 4, wPixel32(0, 0, 0)))
QM_EFFECT_BENCH(Layer_mode8_blurh_r8, p.frame.blurh(p.src, 0, 0, 8, wPixel32(0, 0, 0)))
QM_EFFECT_BENCH(Layer_mode9_blurmix_r4, p.frame.BlurHTransparence(p.src, gTransparence, 100, 0, 0, 4, wPixel32(0, 0, 0)))
QM_EFFECT_BENCH(Layer_mode10_scaled, p.frame.CopyScaled(p.sprite, 16.0f, 8.0f, 256, 128))
QM_EFFECT_BENCH(Layer_mode11_bluradds_r4,
                p.frame.BlurHTransparenceAdds(p.src, gTransparence, 100, 0, 0, 4, wPixel32(0, 0, 0)))
QM_EFFECT_BENCH(Layer_mode12_cycle3,
                p.frame.CopyTransparenceCycle3(gTransparence, p.src, p.frame, p.src, static_cast<unsigned char>(t), 0, 0))

// --- GrSpe: three grids and Poser --------------------------------------------------------------
void BM_GrSpe(benchmark::State& state) {
    // The grids are built before the timed loop and updated in place each iteration.
    wGrid grids[3];
    for (wGrid& g : grids) g.Init(16);
    RunEffect(state, [&](Pictures& p, float time) {
        // tt advances by 0.05 per iteration, so 20 iterations move it by 1.
        const double tt = time * 0.05;
        // The second argument stays between 0.5 and 1.5. At t = 0 the first argument is 0 and the
        // second is sin(1) / 2 + 1, about 1.42.
        grids[0].Rotozoom(float(std::sin(1.5 * tt) * 3.0 + 5.0 * tt), float(std::sin(5.0 * tt + 1.0) / 2.0 + 1.0), 0, 0);
        grids[1].Rotozoom(float(5.0 * tt - 5.0 * std::cos(tt)), float(std::sin(3.0 * tt) / 3.0 + 0.75), 0, 0);
        // grids[0] and grids[1] must be updated first, because Morph2 reads both of them into
        // grids[2].
        grids[2].Morph2(grids[1], grids[0], float(10.0 * std::sin(tt)));
        p.frame.Poser(p.texture, grids[2]);
    });
}
BENCHMARK(BM_GrSpe);

// --- Texte: three lines of 40 characters with 8 x 12 glyphs ------------------------------------
void BM_Texte(benchmark::State& state) {
    // Every glyph gets the same random 8 x 12 picture, so the cost does not depend on which
    // characters appear.
    wFont font;
    wSurface32 glyph(8, 12);
    FillRandom(glyph, 7);
    for (wSurface32& g : font.glyphs) g = glyph;
    // The separately held punctuation glyphs get the same picture as the letters.
    for (wSurface32* g : {&font.point, &font.deuxpoint, &font.slach, &font.anti_slach, &font.plus, &font.moins,
                          &font.under, &font.mult})
        *g = glyph;
    // The two newlines split the text into three lines.
    const char* text = "quillmarsh 0123456789 the quick brown fox\njumps over the lazy dog: 3.14 + 2 - 1 * 7\n"
                       "abcdefghijklmnopqrstuvwxyz/0123456789_end";
    RunEffect(state, [&](Pictures& p, float) { font.TextOut(p.frame, text, 20, 100); });
}
BENCHMARK(BM_Texte);

// --- Dvague, DBouboule: the lit grid ------------------------------------------------------------
void BM_Dvague(benchmark::State& state) {
    // The grid persists across iterations. Each iteration ripples it at the current time and then
    // draws it.
    wLitGrid grid;
    RunEffect(state, [&](Pictures& p, float t) {
        grid.Ripple(t * 0.4f);
        grid.Draw(p.frame, p.texture);
    });
}
BENCHMARK(BM_Dvague);

// The ripple is computed once, outside the loop, so only the drawing is timed. Subtracting this
// figure from BM_Dvague gives the ripple's cost.
void BM_Dvague_draw_only(benchmark::State& state) {
    wLitGrid grid;
    grid.Ripple(3.0f);
    RunEffect(state, [&](Pictures& p, float) { grid.Draw(p.frame, p.texture); });
}
BENCHMARK(BM_Dvague_draw_only);

// The same grid and drawing as Dvague, with Bubbles moving the grid instead of Ripple.
void BM_DBouboule(benchmark::State& state) {
    wLitGrid grid;
    RunEffect(state, [&](Pictures& p, float t) {
        grid.Bubbles(t);
        grid.Draw(p.frame, p.texture);
    });
}
BENCHMARK(BM_DBouboule);

// --- bouboule: 12 balls of 96 pixels on a frame-sized work surface ----------------------------
void BM_bouboule(benchmark::State& state) {
    wBallField field;
    // The seed is set before Init, so the balls that Init places using RandomNext are the same on
    // every run.
    RandomSetSeed(1);
    field.Init(96, 12, &RandomNext);
    RunEffect(state, [&](Pictures& p, float t) {
        // The balls go through the 8-bit work surface and onto the frame, with time scaled by 0.2
        // per iteration.
        field.Run(p.work, p.frame, t * 0.2f, 0, 0, wPixel32(255, 200, 0), wPixel32(0, 100, 255));
    });
}
BENCHMARK(BM_bouboule);

// --- Filament, Trash, Tortue, designa --------------------------------------------------------
QM_EFFECT_BENCH(Filament, DrawStrands(p.frame, p.strand, nullptr, t))
QM_EFFECT_BENCH(Filament_barre, DrawStrands(p.frame, p.strand, &p.bar, t))
QM_EFFECT_BENCH(Trash_kind1, ShiftRows(p.frame, 1, t, 2.0, 0.0, wPixel32(0, 0, 0), &RandomNext))

// Four branches four deep (256 leaves of 16 x 16), as a production would ask.
void BM_Tortue(benchmark::State& state) {
    wTurtleTree tree;
    // The comma operator runs the four assignments in order. Four branches four deep give 4^4 =
    // 256 leaves.
    tree.branches = 4, tree.depth = 4, tree.prec = 0.5f, tree.prec2 = 0.6f;
    RunEffect(state, [&](Pictures& p, float t) { DrawTurtleTree(p.frame, p.leaf, tree, 256, 128, 0.6f, t); });
}
BENCHMARK(BM_Tortue);

// The largest tree the bounds allow for a 16 x 16 leaf (8192 leaves).
void BM_Tortue_bounded(benchmark::State& state) {
    wTurtleTree tree;
    // These counts are far larger than the 4 x 4 tree above.
    tree.branches = 1000, tree.depth = 1000, tree.prec = 0.5f, tree.prec2 = 0.6f;
    RunEffect(state, [&](Pictures& p, float t) { DrawTurtleTree(p.frame, p.leaf, tree, 256, 128, 0.6f, t); });
}
BENCHMARK(BM_Tortue_bounded);

void BM_designa(benchmark::State& state) {
    wDiscRows rows;
    // The disc rows are configured once, and each iteration draws them with time scaled by 0.1.
    rows.x = 20, rows.y = 20, rows.nb = 10, rows.taille = 24, rows.rayon = 18, rows.colour = wPixel32(30, 60, 90);
    RunEffect(state, [&](Pictures& p, float t) { rows.Draw(p.frame, t * 0.1f); });
}
BENCHMARK(BM_designa);

}  // namespace

