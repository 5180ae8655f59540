#pragma once
// Row kernels of the blits: each one works on n pixels of one destination row and the
// matching source row. Every kernel exists as a plain scalar version that states the lane
// formula (the reference) and an SSE2 version (four pixels per step, scalar tail); the
// kernels whose cost is arithmetic also have an AVX2 version (eight pixels per step, SSE2
// head and tail), chosen at run time when the processor has AVX2. The dispatching
// functions run the highest level allowed (see SetLevel); tests hold every level to the
// same bytes.
//
// Lane formulas, per byte (b, g, r, a alike), d destination, s source:
//   adds        min(255, d + s)
//   mul         (d * s) >> 8
//   mix         (s * ws + d * wd) >> 8 in 16 bits (ws, wd: 16-bit weight lanes)
//   scaled add  min(255, d + ((s * ws) >> 8))
// The 16-bit products and the 16-bit sum wrap as packed 16-bit arithmetic does; with the
// real weight tables (ws + wd = 255) the sum never exceeds 65025 and nothing wraps.

#include <cstdint>

#include "gfx2d/Pixel32.h"

class wTransparence;

namespace blend {

// Instruction set levels of the kernels, lowest first.
enum class wKernelLevel { Scalar, Sse2, Avx2 };

// The highest level this processor runs: Avx2 when it has AVX2, else Sse2.
wKernelLevel BestLevel();
// Caps the level the dispatching kernels use (tests, comparison benchmarks); a cap above
// BestLevel() means BestLevel(). The cap starts at the top.
void SetLevel(wKernelLevel cap);
wKernelLevel Level();  // the level in use: the cap, at most BestLevel()

// Forces the scalar kernels everywhere (true), or lifts the cap again (false).
void SetForceScalar(bool scalar);
bool ForceScalar();

// Four 16-bit weight lanes, one per byte of a pixel (b, g, r, a).
struct wWeights {
    uint16_t lane[4];
};
wWeights WeightsOf(const uint16_t (&entry)[4]);

#define QM_BLEND_KERNELS(NS)                                                                  \
    namespace NS {                                                                            \
    void CopyRow(wPixel32* d, const wPixel32* s, int n);                                      \
    void CopyKeyRow(wPixel32* d, const wPixel32* s, int n, uint32_t key);                     \
    void AddsRow(wPixel32* d, const wPixel32* s, int n);                                      \
    void MulRow(wPixel32* d, const wPixel32* s, int n);                                       \
    void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd);             \
    void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws);                    \
    /* Mix with per-pixel weights t.level[lut[i]] (source) and t.inverse[lut[i]]. */          \
    void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n,                 \
                   const wTransparence& t);                                                   \
    /* Copies s where the biased lut byte, as a signed byte, is not below threshold. */       \
    void SpriteLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n,              \
                      int8_t threshold);                                                      \
    /* lut byte 65..89 writes first, 21..29 writes second. */                                 \
    void LimiteRow(wPixel32* d, const uint8_t* lut, int n, uint32_t first, uint32_t second);  \
    void FillRow(wPixel32* d, int n, uint32_t colour);                                        \
    void FillAddsRow(wPixel32* d, int n, uint32_t colour);                                    \
    /* Adds s[cols[i]] to d[i] on b, g, r; a is kept (scaled sprites). */                     \
    void AddsColumnsRow(wPixel32* d, const wPixel32* s, const int32_t* cols, int n);          \
    }

QM_BLEND_KERNELS(scalar)
QM_BLEND_KERNELS(sse2)
QM_BLEND_KERNELS(dispatch)

#undef QM_BLEND_KERNELS

// The AVX2 kernels; the other operations run their SSE2 kernel at that level. Call them
// only when BestLevel() is Avx2.
namespace avx2 {
void AddsRow(wPixel32* d, const wPixel32* s, int n);
void MulRow(wPixel32* d, const wPixel32* s, int n);
void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd);
void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws);
void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, const wTransparence& t);
}  // namespace avx2

// Scalar lane helpers, named after their formula.
inline uint8_t AddSat(unsigned d, unsigned s) { return static_cast<uint8_t>(d + s > 255 ? 255 : d + s); }
inline uint8_t MulShr8(unsigned d, unsigned s) { return static_cast<uint8_t>((d * s) >> 8); }
// (s * ws + d * wd) >> 8 with 16-bit wrapping products and sum.
inline uint8_t Mix16(unsigned s, unsigned ws, unsigned d, unsigned wd) {
    const uint16_t sum = static_cast<uint16_t>(static_cast<uint16_t>(s * ws) + static_cast<uint16_t>(d * wd));
    return static_cast<uint8_t>(sum >> 8);
}
// (s * ws) >> 8 with a 16-bit wrapping product, saturated to a byte as a 16 -> 8 pack does.
inline uint8_t Scale16(unsigned s, unsigned ws) {
    return static_cast<uint8_t>(static_cast<uint16_t>(s * ws) >> 8);
}

}  // namespace blend
