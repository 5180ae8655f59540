// Grid texturing: wSurface32::Poser draws a 256 x 256 texture through a wGrid into the
// 512 x 256 area at the top left of the destination.
//
// Per cell: the left edge starts at the top-left corner's coordinates and moves by
// (bottom-left - top-left) / pas per destination row, the right edge likewise from the
// top-right corner; along a row the position moves by (right - left) / pas per pixel.
// Coordinates are 8.8 fixed point; texel = texture row (y >> 8) & 255, column (x >> 8) & 255.
// With pas 16 the divisions are arithmetic shifts right by 4; with pas 8 they are integer
// divisions by 8 (toward zero), which differ from a shift for negative steps. All
// coordinate arithmetic wraps at 32 bits.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <cstdint>

#include "gfx2d/Grid.h"
#include "gfx2d/Surface32.h"

namespace {

inline int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Step per pixel or row: difference / pas.
struct DivShift4 {
    static int32_t Step(int32_t d) { return d >> 4; }
};
struct DivBy8 {
    static int32_t Step(int32_t d) { return d / 8; }
};

inline wPixel32 Texel(const wSurface32& tex, int32_t x, int32_t y) {
    return tex.Row((y >> 8) & 255)[(x >> 8) & 255];
}

// (byte * I) >> 8 on each of the four bytes, I in 0..255.
inline wPixel32 Scale(wPixel32 p, int i) {
    return wPixel32((p.r * i) >> 8, (p.g * i) >> 8, (p.b * i) >> 8, (p.a * i) >> 8);
}

// Interpolated value along an edge and across a row, for coordinates and intensities.
struct Edge {
    int32_t v, step;
    void Next() { v = Add(v, step); }
};

// The left and right edges of the cell whose top-left point is k00: x, y and (with
// intensities) the intensity, each starting at a top corner and moving by
// (bottom - top) / pas per destination row.
template <class Div, bool WithIntensity>
struct CellEdges {
    struct Set {
        Edge lx, ly, rx, ry, li, ri;
    } edges;

    CellEdges(const wGrid& g, const int* inten, int k00) {
        const int k10 = k00 + 1, k01 = k00 + g.nx, k11 = k01 + 1;
        edges.lx = Along(g.x.get(), k00, k01);
        edges.ly = Along(g.y.get(), k00, k01);
        edges.rx = Along(g.x.get(), k10, k11);
        edges.ry = Along(g.y.get(), k10, k11);
        edges.li = edges.ri = Edge{};
        if constexpr (WithIntensity) {
            edges.li = Along(inten, k00, k01);
            edges.ri = Along(inten, k10, k11);
        }
    }
    static Edge Along(const int32_t* v, int top, int bottom) {
        return Edge{v[top], Div::Step(Sub(v[bottom], v[top]))};
    }
    void NextRow() {
        edges.lx.Next();
        edges.ly.Next();
        edges.rx.Next();
        edges.ry.Next();
        if constexpr (WithIntensity) {
            edges.li.Next();
            edges.ri.Next();
        }
    }
};

inline int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The plain per-pixel version: the reference the fast paths are held to. It computes each
// pixel from the cell's corners by formula instead of stepping edges, so that a fault in
// the stepping of the fast paths cannot hide in it: at row r and column p of a cell,
//   left(r)  = top-left  + r * ((bottom-left  - top-left)  / pas)
//   right(r) = top-right + r * ((bottom-right - top-right) / pas)
//   value    = left(r)   + p * ((right(r) - left(r)) / pas)
// in 32-bit wrapping arithmetic, which equals r or p additions of the step.
template <class Div, bool WithIntensity>
void PoserCells(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const int pas = g.pas;
    const int nx = g.nx;
    for (int j = 0; j + 1 < g.ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const int k00 = j * nx + i, k10 = k00 + 1, k01 = k00 + nx, k11 = k01 + 1;
            for (int r = 0; r < pas; ++r) {
                const auto along = [&](const int32_t* v, int top, int bottom) {
                    return Add(v[top], Mul(r, Div::Step(Sub(v[bottom], v[top]))));
                };
                const int32_t lx = along(g.x.get(), k00, k01), ly = along(g.y.get(), k00, k01);
                const int32_t rx = along(g.x.get(), k10, k11), ry = along(g.y.get(), k10, k11);
                const int32_t sx = Div::Step(Sub(rx, lx)), sy = Div::Step(Sub(ry, ly));
                int32_t li = 0, si = 0;
                if constexpr (WithIntensity) {
                    li = along(inten, k00, k01);
                    si = Div::Step(Sub(along(inten, k10, k11), li));
                }
                wPixel32* out = dst.Row(j * pas + r) + i * pas;
                for (int p = 0; p < pas; ++p) {
                    const wPixel32 t = Texel(tex, Add(lx, Mul(p, sx)), Add(ly, Mul(p, sy)));
                    out[p] = WithIntensity ? Scale(t, std::clamp(Add(li, Mul(p, si)), 0, 255)) : t;
                }
            }
        }
    }
}

// The SSE2 path. Only bits 8..15 of a coordinate choose a texel, and they depend only on
// the coordinate modulo 2^16, so eight pixels of a row step together in 16-bit lanes: the
// texel index is (y & 0xff00) | (x >> 8) in one lane. Intensities keep 32 bits (they are
// clamped, not wrapped): four per register, clamped into 0..255 by two saturating packs.
template <bool Pitch256>
inline wPixel32 Fetch(const wSurface32& tex, uint16_t id) {
    if constexpr (Pitch256) {
        return tex.pixels[id];
    } else {
        return tex.Row(id >> 8)[id & 255];
    }
}

// The eight texels whose indices are the 16-bit lanes of idx, read through two 64-bit
// moves instead of a store and eight reloads.
template <bool Pitch256>
struct Gather8 {
    explicit Gather8(const wSurface32& tex, __m128i idx)
        : lo(static_cast<uint64_t>(_mm_cvtsi128_si64(idx))),
          hi(static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(idx, idx)))), t(tex) {}
    wPixel32 operator[](int q) const {
        const uint64_t w = q < 4 ? lo : hi;
        return Fetch<Pitch256>(t, static_cast<uint16_t>(w >> (16 * (q & 3))));
    }
    int Word(int q) const { return static_cast<int>((*this)[q].Word()); }
    uint64_t lo, hi;
    const wSurface32& t;
};

inline __m128i Ramp16(int32_t start, int32_t step) {
    const __m128i k = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm_add_epi16(_mm_set1_epi16(static_cast<short>(start)),
                         _mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(step)), k));
}

inline __m128i Ramp32(int32_t start, int32_t step) {
    return _mm_setr_epi32(start, Add(start, step), Add(start, Add(step, step)),
                          Add(start, Add(step, Add(step, step))));
}

// The four bytes of each pixel times its intensity, >> 8. i16 holds I0..I3 (16-bit lanes
// 0..3 are used) for the four pixels of t.
inline __m128i ScaleFour(__m128i t, __m128i i16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i pairs = _mm_unpacklo_epi16(i16, i16);         // I0 I0 I1 I1 I2 I2 I3 I3
    const __m128i w01 = _mm_unpacklo_epi32(pairs, pairs);       // I0 x4, I1 x4
    const __m128i w23 = _mm_unpackhi_epi32(pairs, pairs);       // I2 x4, I3 x4
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), w01), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), w23), 8);
    return _mm_packus_epi16(lo, hi);
}

template <class Div, bool Pitch256, bool WithIntensity>
void PoserCellsSse2(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const int pas = g.pas;
    const int nx = g.nx;
    const __m128i mask = _mm_set1_epi16(static_cast<short>(0xff00));
    for (int j = 0; j + 1 < g.ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            CellEdges<Div, WithIntensity> e(g, inten, j * nx + i);
            auto& [lx, ly, rx, ry, li, ri] = e.edges;
            for (int r = 0; r < pas; ++r) {
                wPixel32* out = dst.Row(j * pas + r) + i * pas;
                const int32_t sx = Div::Step(Sub(rx.v, lx.v));
                const int32_t sy = Div::Step(Sub(ry.v, ly.v));
                __m128i vx = Ramp16(lx.v, sx);
                __m128i vy = Ramp16(ly.v, sy);
                const __m128i sx8 = _mm_set1_epi16(static_cast<short>(sx * 8));
                const __m128i sy8 = _mm_set1_epi16(static_cast<short>(sy * 8));
                __m128i vi{}, si4{};
                if constexpr (WithIntensity) {
                    const int32_t si = Div::Step(Sub(ri.v, li.v));
                    vi = Ramp32(li.v, si);
                    si4 = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(si) * 4u));
                }
                for (int p = 0; p < pas; p += 8) {
                    const Gather8<Pitch256> tx(tex, _mm_or_si128(_mm_and_si128(vy, mask), _mm_srli_epi16(vx, 8)));
                    if constexpr (WithIntensity) {
                        const __m128i vi2 = _mm_add_epi32(vi, si4);
                        // clamp(I, 0, 255): saturate to 16 bits, then to unsigned 8 bits.
                        const __m128i level8 = _mm_packus_epi16(_mm_packs_epi32(vi, vi2), _mm_setzero_si128());
                        const __m128i level16 = _mm_unpacklo_epi8(level8, _mm_setzero_si128());
                        vi = _mm_add_epi32(vi2, si4);
                        const __m128i t0 = _mm_setr_epi32(tx.Word(0), tx.Word(1), tx.Word(2), tx.Word(3));
                        const __m128i t1 = _mm_setr_epi32(tx.Word(4), tx.Word(5), tx.Word(6), tx.Word(7));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p), ScaleFour(t0, level16));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p + 4),
                                         ScaleFour(t1, _mm_srli_si128(level16, 8)));
                    } else {
                        wPixel32* o = out + p;
                        o[0] = tx[0]; o[1] = tx[1]; o[2] = tx[2]; o[3] = tx[3];
                        o[4] = tx[4]; o[5] = tx[5]; o[6] = tx[6]; o[7] = tx[7];
                    }
                    vx = _mm_add_epi16(vx, sx8);
                    vy = _mm_add_epi16(vy, sy8);
                }
                e.NextRow();
            }
        }
    }
}

template <bool WithIntensity>
void PoserDispatchSse2(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const bool p256 = tex.pitch == 256;
    if (g.pas == 16) {
        if (p256) PoserCellsSse2<DivShift4, true, WithIntensity>(dst, tex, g, inten);
        else PoserCellsSse2<DivShift4, false, WithIntensity>(dst, tex, g, inten);
    } else {
        if (p256) PoserCellsSse2<DivBy8, true, WithIntensity>(dst, tex, g, inten);
        else PoserCellsSse2<DivBy8, false, WithIntensity>(dst, tex, g, inten);
    }
}

template <bool WithIntensity>
void PoserDispatchReference(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    if (g.pas == 16) {
        PoserCells<DivShift4, WithIntensity>(dst, tex, g, inten);
    } else {
        PoserCells<DivBy8, WithIntensity>(dst, tex, g, inten);
    }
}

// The AVX2 path: eight pixels of a row in 32-bit lanes and one gather for their texels.
// Compiled for AVX2 and chosen at run time when the processor has it.
#define QM_AVX2 __attribute__((target("avx2")))

template <bool Pitch256>
QM_AVX2 inline __m256i TexelIndex8(__m256i vx, __m256i vy, __m256i pitch) {
    const __m256i low8 = _mm256_set1_epi32(255);
    const __m256i col = _mm256_and_si256(_mm256_srli_epi32(vx, 8), low8);
    if constexpr (Pitch256) {
        return _mm256_or_si256(_mm256_and_si256(vy, _mm256_set1_epi32(0xff00)), col);
    } else {
        const __m256i row = _mm256_and_si256(_mm256_srli_epi32(vy, 8), low8);
        return _mm256_add_epi32(_mm256_mullo_epi32(row, pitch), col);
    }
}

// Each pixel's four bytes times its intensity (32-bit lanes, already in 0..255), >> 8.
QM_AVX2 inline __m256i ScaleEight(__m256i t, __m256i level) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pair = _mm256_or_si256(level, _mm256_slli_epi32(level, 16));  // I I per 32 bits
    const __m256i wlo = _mm256_unpacklo_epi32(pair, pair);  // pixels 0, 1 | 4, 5
    const __m256i whi = _mm256_unpackhi_epi32(pair, pair);  // pixels 2, 3 | 6, 7
    const __m256i lo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(t, zero), wlo), 8);
    const __m256i hi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(t, zero), whi), 8);
    return _mm256_packus_epi16(lo, hi);
}

// d / pas for eight lanes: an arithmetic shift for 16-pixel cells, a division toward zero
// (add 7 to negative values, then shift) for 8-pixel cells.
template <class Div>
QM_AVX2 inline __m256i StepLanes(__m256i d) {
    if constexpr (std::is_same_v<Div, DivShift4>) {
        return _mm256_srai_epi32(d, 4);
    } else {
        const __m256i bias = _mm256_srli_epi32(_mm256_srai_epi32(d, 31), 29);  // 7 if d < 0
        return _mm256_srai_epi32(_mm256_add_epi32(d, bias), 3);
    }
}

// Eight columns (lane r of c[p] is pixel p of row r) into eight rows, stored at out, out +
// pitch, ...
QM_AVX2 inline void StoreTransposed(const __m256i (&c)[8], wPixel32* out, ptrdiff_t pitch) {
    const __m256i t0 = _mm256_unpacklo_epi32(c[0], c[1]), t1 = _mm256_unpackhi_epi32(c[0], c[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(c[2], c[3]), t3 = _mm256_unpackhi_epi32(c[2], c[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(c[4], c[5]), t5 = _mm256_unpackhi_epi32(c[4], c[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(c[6], c[7]), t7 = _mm256_unpackhi_epi32(c[6], c[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    const __m256i rows[8] = {
        _mm256_permute2x128_si256(u0, u4, 0x20), _mm256_permute2x128_si256(u1, u5, 0x20),
        _mm256_permute2x128_si256(u2, u6, 0x20), _mm256_permute2x128_si256(u3, u7, 0x20),
        _mm256_permute2x128_si256(u0, u4, 0x31), _mm256_permute2x128_si256(u1, u5, 0x31),
        _mm256_permute2x128_si256(u2, u6, 0x31), _mm256_permute2x128_si256(u3, u7, 0x31)};
    for (int r = 0; r < 8; ++r) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + r * pitch), rows[r]);
}

// The row kernel: eight pixels of one destination row per gather, stored as they come. It
// beats the block kernel below on 16-pixel cells without intensities, where two gathers
// share each row's setup.
template <class Div, bool Pitch256, bool WithIntensity>
QM_AVX2 void PoserRowsAvx2(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const int pas = g.pas;
    const int nx = g.nx;
    const __m256i ramp = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pitch = _mm256_set1_epi32(tex.pitch);
    const int* base = reinterpret_cast<const int*>(tex.pixels);
    for (int j = 0; j + 1 < g.ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            CellEdges<Div, WithIntensity> e(g, inten, j * nx + i);
            auto& [lx, ly, rx, ry, li, ri] = e.edges;
            for (int r = 0; r < pas; ++r) {
                wPixel32* out = dst.Row(j * pas + r) + i * pas;
                const int32_t sx = Div::Step(Sub(rx.v, lx.v));
                const int32_t sy = Div::Step(Sub(ry.v, ly.v));
                // Lane k holds start + k * step, wrapping at 32 bits like the scalar steps.
                __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(lx.v), _mm256_mullo_epi32(_mm256_set1_epi32(sx), ramp));
                __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(ly.v), _mm256_mullo_epi32(_mm256_set1_epi32(sy), ramp));
                const __m256i sx8 = _mm256_slli_epi32(_mm256_set1_epi32(sx), 3);
                const __m256i sy8 = _mm256_slli_epi32(_mm256_set1_epi32(sy), 3);
                __m256i vi{}, si8{};
                if constexpr (WithIntensity) {
                    const int32_t si = Div::Step(Sub(ri.v, li.v));
                    vi = _mm256_add_epi32(_mm256_set1_epi32(li.v), _mm256_mullo_epi32(_mm256_set1_epi32(si), ramp));
                    si8 = _mm256_slli_epi32(_mm256_set1_epi32(si), 3);
                }
                for (int p = 0; p < pas; p += 8) {
                    __m256i t = _mm256_i32gather_epi32(base, TexelIndex8<Pitch256>(vx, vy, pitch), 4);
                    if constexpr (WithIntensity) {
                        const __m256i level = _mm256_min_epi32(_mm256_max_epi32(vi, _mm256_setzero_si256()),
                                                               _mm256_set1_epi32(255));
                        t = ScaleEight(t, level);
                        vi = _mm256_add_epi32(vi, si8);
                    }
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p), t);
                    vx = _mm256_add_epi32(vx, sx8);
                    vy = _mm256_add_epi32(vy, sy8);
                }
                e.NextRow();
            }
        }
    }
}

// The AVX2 path works on blocks of 8 x 8 pixels of a cell with one destination row per
// lane: the lanes' left and right edges are computed at once, each step gathers the texels
// of one pixel column, and a transpose turns the eight columns into eight row stores.
template <class Div, bool Pitch256, bool WithIntensity>
QM_AVX2 void PoserCellsAvx2(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const int pas = g.pas;
    const int nx = g.nx;
    const ptrdiff_t pitch = dst.pitch;
    const __m256i ramp = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i texPitch = _mm256_set1_epi32(tex.pitch);
    const int* base = reinterpret_cast<const int*>(tex.pixels);
    // lane r: start + (first + r) * step, wrapping at 32 bits
    auto lanes = [&](int32_t start, int32_t step, int first) QM_AVX2 {
        const __m256i k = _mm256_add_epi32(ramp, _mm256_set1_epi32(first));
        return _mm256_add_epi32(_mm256_set1_epi32(start), _mm256_mullo_epi32(_mm256_set1_epi32(step), k));
    };
    for (int j = 0; j + 1 < g.ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const int k00 = j * nx + i, k10 = k00 + 1, k01 = k00 + nx, k11 = k01 + 1;
            const int32_t dlx = Div::Step(Sub(g.x[k01], g.x[k00])), dly = Div::Step(Sub(g.y[k01], g.y[k00]));
            const int32_t drx = Div::Step(Sub(g.x[k11], g.x[k10])), dry = Div::Step(Sub(g.y[k11], g.y[k10]));
            int32_t dli = 0, dri = 0;
            if constexpr (WithIntensity) {
                dli = Div::Step(Sub(inten[k01], inten[k00]));
                dri = Div::Step(Sub(inten[k11], inten[k10]));
            }
            for (int r0 = 0; r0 < pas; r0 += 8) {
                const __m256i lx = lanes(g.x[k00], dlx, r0), ly = lanes(g.y[k00], dly, r0);
                const __m256i sx = StepLanes<Div>(_mm256_sub_epi32(lanes(g.x[k10], drx, r0), lx));
                const __m256i sy = StepLanes<Div>(_mm256_sub_epi32(lanes(g.y[k10], dry, r0), ly));
                __m256i li{}, si{};
                if constexpr (WithIntensity) {
                    li = lanes(inten[k00], dli, r0);
                    si = StepLanes<Div>(_mm256_sub_epi32(lanes(inten[k10], dri, r0), li));
                }
                for (int p0 = 0; p0 < pas; p0 += 8) {
                    const __m256i first = _mm256_set1_epi32(p0);
                    __m256i px = _mm256_add_epi32(lx, _mm256_mullo_epi32(sx, first));
                    __m256i py = _mm256_add_epi32(ly, _mm256_mullo_epi32(sy, first));
                    __m256i pi{};
                    if constexpr (WithIntensity) pi = _mm256_add_epi32(li, _mm256_mullo_epi32(si, first));
                    __m256i column[8];
                    for (int p = 0; p < 8; ++p) {
                        column[p] = _mm256_i32gather_epi32(base, TexelIndex8<Pitch256>(px, py, texPitch), 4);
                        if constexpr (WithIntensity) {
                            const __m256i level = _mm256_min_epi32(_mm256_max_epi32(pi, _mm256_setzero_si256()),
                                                                   _mm256_set1_epi32(255));
                            column[p] = ScaleEight(column[p], level);
                            pi = _mm256_add_epi32(pi, si);
                        }
                        px = _mm256_add_epi32(px, sx);
                        py = _mm256_add_epi32(py, sy);
                    }
                    StoreTransposed(column, dst.Row(j * pas + r0) + i * pas + p0, pitch);
                }
            }
        }
    }
}

template <bool WithIntensity>
QM_AVX2 void PoserDispatchAvx2(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    const bool p256 = tex.pitch == 256;
    if (g.pas == 16 && !WithIntensity) {
        if (p256) PoserRowsAvx2<DivShift4, true, false>(dst, tex, g, inten);
        else PoserRowsAvx2<DivShift4, false, false>(dst, tex, g, inten);
    } else if (g.pas == 16) {
        if (p256) PoserCellsAvx2<DivShift4, true, WithIntensity>(dst, tex, g, inten);
        else PoserCellsAvx2<DivShift4, false, WithIntensity>(dst, tex, g, inten);
    } else {
        if (p256) PoserCellsAvx2<DivBy8, true, WithIntensity>(dst, tex, g, inten);
        else PoserCellsAvx2<DivBy8, false, WithIntensity>(dst, tex, g, inten);
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

wPoserPath g_forcedPath = wPoserPath::Auto;

wPoserPath ChosenPath() {
    if (g_forcedPath != wPoserPath::Auto) return g_forcedPath;
    return HasAvx2() ? wPoserPath::Avx2 : wPoserPath::Sse2;
}

template <bool WithIntensity>
void PoserDispatch(wSurface32& dst, const wSurface32& tex, const wGrid& g, const int* inten) {
    switch (ChosenPath()) {
    case wPoserPath::Avx2: PoserDispatchAvx2<WithIntensity>(dst, tex, g, inten); break;
    case wPoserPath::Scalar: PoserDispatchReference<WithIntensity>(dst, tex, g, inten); break;
    default: PoserDispatchSse2<WithIntensity>(dst, tex, g, inten); break;
    }
}

}  // namespace

bool PoserPathAvailable(wPoserPath path) { return path != wPoserPath::Avx2 || HasAvx2(); }

void SetPoserPath(wPoserPath path) { g_forcedPath = PoserPathAvailable(path) ? path : wPoserPath::Auto; }

bool wSurface32::PoserFits(const wSurface32& texture, const wGrid& grid) const {
    return !grid.Empty() && grid.x && grid.y && !Empty() && width >= wGrid::kAreaWidth &&
           height >= wGrid::kAreaHeight && !texture.Empty() && texture.width >= 256 &&
           texture.height >= 256;
}

void wSurface32::Poser(const wSurface32& texture, const wGrid& grid) {
    if (!PoserFits(texture, grid)) return;
    PoserDispatch<false>(*this, texture, grid, nullptr);
}

void wSurface32::Poser(const wSurface32& texture, const wGrid& grid, const int* intensite) {
    if (!PoserFits(texture, grid) || !intensite) return;
    PoserDispatch<true>(*this, texture, grid, intensite);
}

void PoserReference(wSurface32& dst, const wSurface32& texture, const wGrid& grid, const int* intensite) {
    if (!dst.PoserFits(texture, grid)) return;
    if (intensite) {
        PoserDispatchReference<true>(dst, texture, grid, intensite);
    } else {
        PoserDispatchReference<false>(dst, texture, grid, nullptr);
    }
}
