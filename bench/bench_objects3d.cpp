// The 3D objects against a memcpy of the 512 x 256 frame measured in the same run: one
// metaball frame (blobs moved, surface followed, mesh rendered) per preset, one frame of
// the LightWave object, and the loading of a 50 000-triangle object made by the writer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine3d/ObjectMetaball.h"
#include "engine3d/Objet3d.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/Scene.h"
#include "gfx2d/Surface32.h"
#include "lwowriter/LwoShapes.h"

namespace {

constexpr int kW = 512, kH = 256;

// A lit, flat-filled metaball seen from 45 grid units; each iteration is one frame at the
// next scene time.
void BM_MetaballFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    w3dRenduListPoly list;
    list.typerendu = w3dRenduListPoly::kFlat;
    list.uniformColour = true;
    list.colour = wPixel32(220, 180, 120);
    list.calcNormal = 2;
    list.transformNormal = 1;
    list.calcColor = 2;
    list.typeColor = 2;
    w3dObjectMetaball balls(&list, mode);
    scene s;
    s.root = &balls;
    s.sortEnabled = true;
    RotationTranslationScale(balls.world, vector(0.5f, 0.6f, 0), vector(0, 0, 45), vector(1, 1, 1), balls.worldNormal);
    s.Init();
    wSurface32 frame(kW, kH);
    float t = 0;
    long triangles = 0;
    for (auto _ : state) {
        frame.Clear(wPixel32(0, 0, 0, 0));
        s.Run(frame, t, 256.0f, 256, 128);
        t += 0.4f;
        triangles += list.mesh.nbpoly;
        benchmark::DoNotOptimize(frame.pixels);
    }
    state.counters["triangles"] = benchmark::Counter(double(triangles) / double(state.iterations()));
}
BENCHMARK(BM_MetaballFrame)->ArgName("mode")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The surface alone, without the render list.
void BM_MetaballPolygonise(benchmark::State& state) {
    w3DMetaball m;
    m.Init(static_cast<int>(state.range(0)));
    w3dMeshPoly mesh;
    const int capacity = w3dObjectMetaball::PolygonCapacity(m.N);
    mesh.Allocate(capacity, 3 * capacity);
    float t = 0;
    for (auto _ : state) {
        int nbpoly, nbpt;
        m.Run(mesh, nbpoly, nbpt, t);
        t += 0.4f;
        benchmark::DoNotOptimize(nbpoly);
    }
}
BENCHMARK(BM_MetaballPolygonise)->ArgName("mode")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Loading (reading, face and point normals) of a torus of 50 000 triangles.
void BM_LightwaveLoad50k(benchmark::State& state) {
    const std::vector<uint8_t> bytes = WriteLwo(MakeTorus(250, 100, 40.0f, 12.0f));
    for (auto _ : state) {
        Objet3d o;
        o.LoadLWO(bytes.data(), bytes.size(), "torus50k.lwo");
        o.CalcNormalesFaces();
        o.CalcNormalesPoints();
        benchmark::DoNotOptimize(o.PointNormal(0));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 50000);
}
BENCHMARK(BM_LightwaveLoad50k)->Unit(benchmark::kMillisecond);

// One frame of the apple of the production, turning.
void BM_Objet3dFrame(benchmark::State& state) {
    const std::vector<uint8_t> bytes = WriteLwo(MakePomu(24, 32, 50.0f));
    Objet3d o;
    o.LoadLWO(bytes.data(), bytes.size(), "pomu.lwo");
    o.CalcNormalesFaces();
    o.CalcNormalesPoints();
    wSurface32 frame(kW, kH), texture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) texture.At(x, y) = wPixel32(x, y, x ^ y);
    o.SetDestination(frame);
    float a = 0;
    for (auto _ : state) {
        const float c = std::cos(a), s = std::sin(a);
        const float camera[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
        o.Run(camera, -140 * camera[6], 0, -140 * camera[8], texture);
        a += 0.05f;
        benchmark::DoNotOptimize(frame.pixels);
    }
}
BENCHMARK(BM_Objet3dFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

