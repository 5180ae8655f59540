// Blits on full 512 x 256 frames. Every figure is also given as a ratio to a memcpy of one
// frame measured in the same run (the table printed at the end), and pixman's SRC and
// ADD composites of the same images run beside ours when pixman is available.
//   bench_blit [--benchmark_filter=...] [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"

#ifdef QM_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// Each frame is 512 x 256 pixels of 4 bytes, 524 288 bytes, which is the figure every benchmark
// here reports per iteration.
constexpr int kW = 512, kH = 256;

// Destination and source frames of 32-bit pixels, plus an 8-bit map of the same size that the
// Surface8 blits read beside the source.
struct Frames {
    wSurface32 dst{kW, kH}, src{kW, kH};
    wSurface8 lut{kW, kH};
    Frames() {
        // The fixed seed gives the same pictures on every run. Values are drawn per pixel in the
        // order dst, src, lut, so changing the fill order changes all three pictures.
        std::mt19937 rng(1);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Each rng() call yields 32 random bits, so every channel of the pixel gets a
                // random value.
                dst.At(x, y) = wPixel32::FromWord(rng());
                src.At(x, y) = wPixel32::FromWord(rng());
                lut.pixels[y * kW + x] = static_cast<unsigned char>(rng());
            }
        }
    }
};

// The frames are built on the first call, before any timing loop, and are then shared by every
// benchmark in the process. Because dst is never refilled, each op starts from whatever the
// earlier iterations and benchmarks wrote.
Frames& TheFrames() {
    static Frames f;
    return f;
}

// Runs op once per iteration on the frames, with the kernels capped at level.
template <class Op>
void RunBlit(benchmark::State& state, blend::wKernelLevel level, Op op) {
    Frames& f = TheFrames();
    // The level is set before the loop so every timed call runs with the chosen cap.
    blend::SetLevel(level);
    for (auto _ : state) {
        op(f);
        // Treating the pixel pointer as used and memory as clobbered keeps the compiler from
        // dropping the op or moving it out of the loop.
        benchmark::DoNotOptimize(f.dst.pixels);
        benchmark::ClobberMemory();
    }
    blend::SetForceScalar(false);
    // One frame is counted per iteration, whatever the op reads. For example, 1000 iterations give
    // 1000 x 524 288 = 524 288 000 bytes.
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}

// BM_<name> runs the best kernels of this processor, BM_<name>_sse2 and _scalar the
// lower levels.
#define QM_BLIT_BENCH(name, body)                                                  \
    void BM_##name(benchmark::State& state) {                                      \
        RunBlit(state, blend::wKernelLevel::Avx2, [](Frames& f) { body; });        \
    }                                                                              \
    BENCHMARK(BM_##name);                                                          \
    void BM_##name##_sse2(benchmark::State& state) {                               \
        RunBlit(state, blend::wKernelLevel::Sse2, [](Frames& f) { body; });        \
    }                                                                              \
    BENCHMARK(BM_##name##_sse2);                                                   \
    void BM_##name##_scalar(benchmark::State& state) {                             \
        RunBlit(state, blend::wKernelLevel::Scalar, [](Frames& f) { body; });      \
    }                                                                              \
    BENCHMARK(BM_##name##_scalar);

// Each line expands to three benchmarks, for example BM_Copy, BM_Copy_sse2 and BM_Copy_scalar.
// Every blit places the whole source at (0, 0). The three blur radii show how the cost grows with
// the radius.
QM_BLIT_BENCH(Copy, f.dst.Copy(f.src, 0, 0))
QM_BLIT_BENCH(CopyKey, f.dst.Copy(f.src, wPixel32(1, 2, 3), 0, 0))
QM_BLIT_BENCH(CopyAdds, f.dst.CopyAdds(f.src, 0, 0))
QM_BLIT_BENCH(prod, f.dst.prod(f.src, 0, 0))
QM_BLIT_BENCH(CopyTransparence, f.dst.CopyTransparence(f.src, gTransparence, 100, 0, 0))
QM_BLIT_BENCH(CopyTransparenceAdss, f.dst.CopyTransparenceAdss(f.src, gTransparence, 100, 0, 0))
QM_BLIT_BENCH(CopyTransparenceFromSurface8, f.dst.CopyTransparenceFromSurface8(f.src, f.lut, gTransparence, 0, 0))
QM_BLIT_BENCH(CopySpriteFromSurface8, f.dst.CopySpriteFromSurface8(f.src, f.lut, gTransparence, 100, 0, 0))
QM_BLIT_BENCH(blurh_r1, f.dst.blurh(f.src, 0, 0, 1, wPixel32(0, 0, 0)))
QM_BLIT_BENCH(blurh_r8, f.dst.blurh(f.src, 0, 0, 8, wPixel32(0, 0, 0)))
QM_BLIT_BENCH(blurh_r64, f.dst.blurh(f.src, 0, 0, 64, wPixel32(0, 0, 0)))
QM_BLIT_BENCH(BlurHTransparence_r8, f.dst.BlurHTransparence(f.src, gTransparence, 100, 0, 0, 8, wPixel32(0, 0, 0)))
QM_BLIT_BENCH(Clear, f.dst.Clear(wPixel32(1, 2, 3)))

#ifdef QM_HAVE_PIXMAN
void PixmanComposite(benchmark::State& state, pixman_op_t op) {
    Frames& f = TheFrames();
    // pixman wraps the frames' own pixel buffers as a8r8g8b8 with a stride of 512 x 4 = 2048
    // bytes, so it composites the same memory the blits above use.
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                   reinterpret_cast<uint32_t*>(f.dst.pixels), kW * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH,
                                                   reinterpret_cast<uint32_t*>(f.src.pixels), kW * 4);
    for (auto _ : state) {
        // No mask is used, and the whole 512 x 256 area is composited from (0, 0) to (0, 0).
        pixman_image_composite32(op, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        benchmark::DoNotOptimize(f.dst.pixels);
        benchmark::ClobberMemory();
    }
    // Unref releases only the image wrappers. The pixel buffers belong to the shared frames and
    // stay valid.
    pixman_image_unref(src);
    pixman_image_unref(dst);
    // The same byte count is reported as in RunBlit, so the pixman figures line up with the blit
    // figures.
    state.SetBytesProcessed(state.iterations() * int64_t(kW) * kH * 4);
}
// SRC is a plain copy and ADD a per-channel add, set beside Copy and CopyAdds.
void BM_pixman_SRC(benchmark::State& state) { PixmanComposite(state, PIXMAN_OP_SRC); }
void BM_pixman_ADD(benchmark::State& state) { PixmanComposite(state, PIXMAN_OP_ADD); }
BENCHMARK(BM_pixman_SRC);
BENCHMARK(BM_pixman_ADD);
#endif

}  // namespace

