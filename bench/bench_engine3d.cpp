// The 3D engine on the 512 x 256 frame. Every figure is also given as a ratio to a memcpy of
// one frame measured in the same run (the table printed at the end).
//   BM_<routine>[_scalar]  the frame covered once by 676 triangles of about 20 pixels a side
//                          (26 x 13 cells of 19.7 pixels, each cut in two), with the best
//                          span kernels of this processor or the scalar ones
//   BM_spans_<routine>     the floor of the above: the same spans (about 13 000 of about 10
//                          pixels), in the same order, written by the same SSE2 span kernels
//                          with no triangle setup and no edge walking
//   BM_RadixSort100k       sorting a queue of 100000 triangles by depth
//   BM_Scene5000Textured   one whole frame of a scene of 5000 textured triangles: transform,
//                          face normals and lighting, visibility, near clipping, sorting and
//                          drawing (a tilted plate whose near edge crosses the near plane)
//   bench_engine3d [--benchmark_filter=...] [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine3d/ItemSortList.h"
#include "engine3d/Object.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/Scene.h"
#include "engine3d/SpanKernels.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

constexpr int kW = 512, kH = 256;
constexpr int kCellsX = 26, kCellsY = 13;

wSurface32 RandomPicture(int w, int h, uint32_t seed) {
    wSurface32 s(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()) & 0x3F3F3F3F);
    }
    return s;
}

// The frame tiled by triangles: cells of 512 / 26 x 256 / 13 pixels, each cut along a
// diagonal, mapped one texel per pixel (the textures repeat every 256 pixels). The grid
// sits half a pixel up: a triangle draws the rows strictly below its top, so the first row
// of cells reaches row 0 and the last ends on row 255.
struct TiledFrame {
    wSurface32 frame = RandomPicture(kW, kH, 1);
    wSurface32 source = RandomPicture(kW, kH, 2);
    wSurface32 tex1 = RandomPicture(256, 256, 3);
    wSurface32 tex2 = RandomPicture(256, 256, 4);
    w3dRenduListPoly owner;
    w3dMeshPoly mesh;
    TiledFrame() {
        owner.texture1 = &tex1;
        owner.texture2 = &tex2;
        mesh.Allocate(2 * kCellsX * kCellsY, (kCellsX + 1) * (kCellsY + 1));
        for (int j = 0; j <= kCellsY; ++j) {
            for (int i = 0; i <= kCellsX; ++i) {
                w3dVertex& v = mesh.vertices[mesh.nbpt++];
                v.sx = i * kW * 65536 / kCellsX;
                v.sy = j * kH * 65536 / kCellsY - 32768;
                v.cam = vector(0, 0, 10);
            }
        }
        auto id = [](int i, int j) { return j * (kCellsX + 1) + i; };
        for (int j = 0; j < kCellsY; ++j) {
            for (int i = 0; i < kCellsX; ++i) {
                AddTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1));
                AddTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1));
            }
        }
    }
    void AddTriangle(int a, int b, int c) {
        const int p = mesh.nbpoly++;
        mesh.SetCorners(p, a, b, c);
        w3dpolygon& poly = mesh.polygons[p];
        poly.owner = &owner;
        poly.outside = 1;
        poly.colour = wPixel32(40, 30, 20, 0);
        const w3dVertex* v[3] = {poly.c0, poly.c1, poly.c2};
        for (int k = 0; k < 3; ++k) {
            poly.map1U[k] = poly.map2V[k] = v[k]->sx;
            poly.map1V[k] = poly.map2U[k] = v[k]->sy;
        }
    }
};

// One span of the tiled frame: n pixels from (x, y).
struct wSpan {
    int x, y, n;
};

// The spans of the tiled frame in drawing order, found by drawing each triangle alone with
// the reference rasterizer; empty unless they cover every pixel of the frame exactly once,
// which is what the figures claim.
std::vector<wSpan> FindSpans(const TiledFrame& t) {
    const wPixel32 mark(255, 255, 255, 255);
    wSurface32 scratch(kW, kH);
    scratch.Clear(wPixel32(0, 0, 0, 0));
    std::vector<int> cover(size_t(kW) * kH, 0);
    std::vector<wSpan> spans;
    for (int p = 0; p < t.mesh.nbpoly; ++p) {
        w3dpolygon poly = t.mesh.polygons[p];
        poly.colour = mark;
        raster::reference::DrawFlat(poly, scratch);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (!(scratch.At(x, y) == mark)) continue;
                const int x0 = x;
                for (; x < kW && scratch.At(x, y) == mark; ++x) {
                    ++cover[size_t(y) * kW + x];
                    scratch.At(x, y) = wPixel32(0, 0, 0, 0);
                }
                spans.push_back({x0, y, x - x0});
            }
        }
    }
    for (int c : cover) {
        if (c != 1) return {};
    }
    return spans;
}

TiledFrame& Tiled() {
    static TiledFrame t;
    return t;
}
const std::vector<wSpan>& TiledSpans() {
    static const std::vector<wSpan> spans = FindSpans(Tiled());
    return spans;
}

template <void (*Draw)(const w3dpolygon&, const wSurface32&)>
void RunTiled(benchmark::State& state, blend::wKernelLevel level) {
    TiledFrame& t = Tiled();
    if (TiledSpans().empty()) {
        state.SkipWithError("the triangles do not cover the frame exactly once");
        return;
    }
    blend::SetLevel(level);
    for (auto _ : state) {
        for (int p = 0; p < t.mesh.nbpoly; ++p) Draw(t.mesh.polygons[p], t.frame);
        benchmark::DoNotOptimize(t.frame.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    state.counters["triangles"] = t.mesh.nbpoly;
}

#define QM_TILED_BENCH(name, routine)                                                                \
    void BM_##name(benchmark::State& state) { RunTiled<routine>(state, blend::wKernelLevel::Avx2); }  \
    BENCHMARK(BM_##name);                                                                            \
    void BM_##name##_scalar(benchmark::State& state) { RunTiled<routine>(state, blend::wKernelLevel::Scalar); } \
    BENCHMARK(BM_##name##_scalar);

QM_TILED_BENCH(flat, raster::DrawFlat)
QM_TILED_BENCH(flatadds, raster::DrawFlatAdds)
QM_TILED_BENCH(texture, raster::DrawTexture)
QM_TILED_BENCH(textureadds, raster::DrawTextureAdds)
QM_TILED_BENCH(multiAddsAdds, raster::DrawMultiAddsAdds)

// The spans alone. The texture coordinates are those of the tiled mapping: texel (x, y) of
// the first texture and texel (y, x) of the second at pixel (x, y), one texel per pixel.
enum class wSpanOp { Flat, FlatAdds, Texture, TextureAdds, Multi };

template <wSpanOp Op>
void RunSpans(benchmark::State& state) {
    TiledFrame& t = Tiled();
    const std::vector<wSpan>& spans = TiledSpans();
    if (spans.empty()) {
        state.SkipWithError("the triangles do not cover the frame exactly once");
        return;
    }
    const __m128i colour = _mm_set1_epi32(static_cast<int>(wPixel32(40, 30, 20, 0).Word()));
    const span::sse2::wTexSteps steps = span::sse2::TexSteps(256, 0), steps2 = span::sse2::TexSteps(0, 256);
    for (auto _ : state) {
        for (const wSpan& sp : spans) {
            wPixel32* d = t.frame.Row(sp.y) + sp.x;
            const uint32_t x = uint32_t(sp.x) << 8, y = uint32_t(sp.y) << 8;
            const __m128i uv = span::sse2::TexGroup(span::sse2::PackUV(x, y), steps);
            switch (Op) {
                case wSpanOp::Flat: span::sse2::Fill(d, sp.n, colour); break;
                case wSpanOp::FlatAdds: span::sse2::FillAdds(d, sp.n, colour); break;
                case wSpanOp::Texture: span::sse2::Texture(d, sp.n, t.tex1.pixels, uv, steps); break;
                case wSpanOp::TextureAdds: span::sse2::TextureAdds(d, sp.n, t.tex1.pixels, uv, steps); break;
                case wSpanOp::Multi:
                    span::sse2::MultiAddsAdds(d, sp.n, t.tex1.pixels, uv, steps, t.tex2.pixels,
                                              span::sse2::TexGroup(span::sse2::PackUV(y, x), steps2), steps2);
                    break;
            }
        }
        benchmark::DoNotOptimize(t.frame.pixels);
        benchmark::ClobberMemory();
    }
    state.counters["spans"] = double(spans.size());
}
void BM_spans_flat(benchmark::State& state) { RunSpans<wSpanOp::Flat>(state); }
void BM_spans_flatadds(benchmark::State& state) { RunSpans<wSpanOp::FlatAdds>(state); }
void BM_spans_texture(benchmark::State& state) { RunSpans<wSpanOp::Texture>(state); }
void BM_spans_textureadds(benchmark::State& state) { RunSpans<wSpanOp::TextureAdds>(state); }
void BM_spans_multiAddsAdds(benchmark::State& state) { RunSpans<wSpanOp::Multi>(state); }
BENCHMARK(BM_spans_flat);
BENCHMARK(BM_spans_flatadds);
BENCHMARK(BM_spans_texture);
BENCHMARK(BM_spans_textureadds);
BENCHMARK(BM_spans_multiAddsAdds);

void BM_RadixSort100k(benchmark::State& state) {
    static std::vector<w3dpolygon> polys(w3dItemSortList::kCapacity);
    static w3dItemSortList list;
    std::mt19937 rng(9);
    list.Clear();
    for (w3dpolygon& p : polys) {
        p.key = static_cast<int32_t>(rng() % (1 << 20));  // sums of depths
        list.AddItem(&p);
    }
    for (auto _ : state) {
        list.Sort();
        benchmark::DoNotOptimize(list.sortedItems.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadixSort100k);

// A plate of 50 x 50 cells (5000 triangles) lit per polygon and textured, as one node.
class wPlate : public w3dObjectPoly {
public:
    using w3dObjectPoly::w3dObjectPoly;
    void Init() override {
        w3dMeshPoly& m = list_->mesh;
        constexpr int n = 50;
        m.Allocate(2 * n * n, (n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                w3dVertex& v = m.vertices[m.nbpt++];
                v.pos = vector((i - n / 2) * 0.2f, 0, (j - n / 2) * 0.2f);
            }
        }
        auto id = [](int i, int j) { return j * (n + 1) + i; };
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                m.SetCorners(m.nbpoly++, id(i, j), id(i + 1, j), id(i + 1, j + 1));
                m.SetCorners(m.nbpoly++, id(i, j), id(i + 1, j + 1), id(i, j + 1));
            }
        }
        for (int p = 0; p < m.nbpoly; ++p) m.polygons[p].baseColour = wPixel32(200, 180, 160);
        list_->Init();
    }
};

struct PlateScene {
    wSurface32 frame = RandomPicture(kW, kH, 5);
    wSurface32 tex = RandomPicture(256, 256, 6);
    w3dRenduListPoly list;
    wPlate plate{&list};
    scene s;
    PlateScene() {
        list.typerendu = w3dRenduListPoly::kTexture;
        list.texture1 = &tex;
        list.faceVisible = 2;
        list.calcNormal = 4;       // face normals from the camera positions, every frame
        list.transformNormal = 1;
        list.calcColor = 2;        // lit per polygon
        list.typeColor = 2;
        s.root = &plate;
        s.sortEnabled = true;
        s.Init();
        // A floor seen from above at an angle; its near edge crosses the near plane.
        RotationTranslationScale(plate.world, vector(-0.5f, 0.3f, 0), vector(0, 1.5f, 6.5f), vector(1, 1, 1),
                                 plate.worldNormal);
    }
};

void BM_Scene5000Textured(benchmark::State& state) {
    static PlateScene p;
    blend::SetForceScalar(false);
    for (auto _ : state) {
        p.s.Run(p.frame, 0, 256, kW / 2, kH / 2);
        benchmark::DoNotOptimize(p.frame.pixels);
        benchmark::ClobberMemory();
    }
    w3dRenderContext& ctx = RenderContext();
    state.counters["queued"] = ctx.sortList.count;
    state.counters["clipped"] = ctx.clipPool->nbpoly;
}
BENCHMARK(BM_Scene5000Textured);

}  // namespace

