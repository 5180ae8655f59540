#include "gfx2d/BlendKernels.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "gfx2d/Transparence.h"

namespace blend {

namespace {
// The level in use, worked out when the cap is set so that every row's dispatch only
// reads it. Zero (Scalar) until the first static initialisation has run.
wKernelLevel gLevel = std::min(wKernelLevel::Avx2, BestLevel());

inline void StoreWord(wPixel32* p, uint32_t w) { std::memcpy(p, &w, 4); }
inline uint8_t* Bytes(wPixel32* p) { return reinterpret_cast<uint8_t*>(p); }
inline const uint8_t* Bytes(const wPixel32* p) { return reinterpret_cast<const uint8_t*>(p); }
}  // namespace

wKernelLevel BestLevel() {
    // __builtin_cpu_supports also checks that the system saves the 256-bit registers.
    static const wKernelLevel best =
        __builtin_cpu_supports("avx2") ? wKernelLevel::Avx2 : wKernelLevel::Sse2;
    return best;
}
void SetLevel(wKernelLevel cap) { gLevel = std::min(cap, BestLevel()); }
wKernelLevel Level() { return gLevel; }
void SetForceScalar(bool scalar) { SetLevel(scalar ? wKernelLevel::Scalar : wKernelLevel::Avx2); }
bool ForceScalar() { return Level() == wKernelLevel::Scalar; }

wWeights WeightsOf(const uint16_t (&entry)[4]) { return {{entry[0], entry[1], entry[2], entry[3]}}; }

// ---------------------------------------------------------------------------------------
// Scalar reference kernels: one pixel, one byte lane at a time.
namespace scalar {

void CopyRow(wPixel32* d, const wPixel32* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i];
}

void CopyKeyRow(wPixel32* d, const wPixel32* s, int n, uint32_t key) {
    for (int i = 0; i < n; ++i) {
        if (s[i].Word() != key) d[i] = s[i];
    }
}

void AddsRow(wPixel32* d, const wPixel32* s, int n) {
    uint8_t* db = Bytes(d);
    const uint8_t* sb = Bytes(s);
    for (int i = 0; i < 4 * n; ++i) db[i] = AddSat(db[i], sb[i]);
}

void MulRow(wPixel32* d, const wPixel32* s, int n) {
    uint8_t* db = Bytes(d);
    const uint8_t* sb = Bytes(s);
    for (int i = 0; i < 4 * n; ++i) db[i] = MulShr8(db[i], sb[i]);
}

void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd) {
    uint8_t* db = Bytes(d);
    const uint8_t* sb = Bytes(s);
    for (int i = 0; i < 4 * n; ++i) db[i] = Mix16(sb[i], ws.lane[i & 3], db[i], wd.lane[i & 3]);
}

void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws) {
    uint8_t* db = Bytes(d);
    const uint8_t* sb = Bytes(s);
    for (int i = 0; i < 4 * n; ++i) db[i] = AddSat(db[i], Scale16(sb[i], ws.lane[i & 3]));
}

void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, const wTransparence& t) {
    for (int i = 0; i < n; ++i) {
        MixRow(d + i, s + i, 1, WeightsOf(t.level[lut[i]]), WeightsOf(t.inverse[lut[i]]));
    }
}

void SpriteLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, int8_t threshold) {
    for (int i = 0; i < n; ++i) {
        const int8_t biased = static_cast<int8_t>(lut[i] ^ 0x80);
        if (biased >= threshold) d[i] = s[i];
    }
}

void LimiteRow(wPixel32* d, const uint8_t* lut, int n, uint32_t first, uint32_t second) {
    for (int i = 0; i < n; ++i) {
        if (lut[i] >= 65 && lut[i] <= 89) StoreWord(d + i, first);
        else if (lut[i] >= 21 && lut[i] <= 29) StoreWord(d + i, second);
    }
}

void FillRow(wPixel32* d, int n, uint32_t colour) {
    for (int i = 0; i < n; ++i) StoreWord(d + i, colour);
}

void FillAddsRow(wPixel32* d, int n, uint32_t colour) {
    wPixel32 c = wPixel32::FromWord(colour);
    for (int i = 0; i < n; ++i) AddsRow(d + i, &c, 1);
}

void AddsColumnsRow(wPixel32* d, const wPixel32* s, const int32_t* cols, int n) {
    for (int i = 0; i < n; ++i) {
        const wPixel32& p = s[cols[i]];
        d[i].b = AddSat(d[i].b, p.b);
        d[i].g = AddSat(d[i].g, p.g);
        d[i].r = AddSat(d[i].r, p.r);
    }
}

}  // namespace scalar

// ---------------------------------------------------------------------------------------
// SSE2 kernels: four pixels per 128-bit step, the scalar kernel for the last 0..3.
namespace sse2 {
namespace {

inline __m128i Load(const wPixel32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(wPixel32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline __m128i Entry2(const uint16_t (&e0)[4], const uint16_t (&e1)[4]) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(e0)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(e1)));
}

// Split of four pixels into their even bytes (b, r) and odd bytes (g, a), each widened to
// a 16-bit lane, with plain ALU operations (no shuffles: the shuffle unit is the scarce
// one). A result is rejoined from the high bytes of the 16-bit lane results:
// (even >> 8) | (odd & 0xFF00).
inline __m128i EvenBytes(__m128i v) { return _mm_and_si128(v, _mm_set1_epi16(0x00FF)); }
inline __m128i OddBytes(__m128i v) { return _mm_srli_epi16(v, 8); }
inline __m128i JoinHighBytes(__m128i even, __m128i odd) {
    return _mm_or_si128(_mm_srli_epi16(even, 8), _mm_and_si128(odd, _mm_set1_epi16(static_cast<short>(0xFF00))));
}
// Weight lanes matching EvenBytes (b, r, b, r, ...) and OddBytes (g, a, g, a, ...).
inline __m128i EvenWeights(wWeights w) {
    return _mm_set_epi16(short(w.lane[2]), short(w.lane[0]), short(w.lane[2]), short(w.lane[0]),
                         short(w.lane[2]), short(w.lane[0]), short(w.lane[2]), short(w.lane[0]));
}
inline __m128i OddWeights(wWeights w) {
    return _mm_set_epi16(short(w.lane[3]), short(w.lane[1]), short(w.lane[3]), short(w.lane[1]),
                         short(w.lane[3]), short(w.lane[1]), short(w.lane[3]), short(w.lane[1]));
}
// s * ws + d * wd on 16-bit lanes (wrapping).
inline __m128i MulAdd16(__m128i s, __m128i ws, __m128i d, __m128i wd) {
    return _mm_add_epi16(_mm_mullo_epi16(s, ws), _mm_mullo_epi16(d, wd));
}

// (s * ws + d * wd) >> 8 on eight 16-bit lanes holding bytes.
inline __m128i Mix16x8(__m128i s, __m128i ws, __m128i d, __m128i wd) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, ws), _mm_mullo_epi16(d, wd)), 8);
}

// Four lut bytes widened to four 32-bit masks (each byte repeated over its pixel).
inline __m128i BytesToPixelMasks(__m128i m) {
    m = _mm_unpacklo_epi8(m, m);
    return _mm_unpacklo_epi16(m, m);
}
inline __m128i Load4Bytes(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
// dst = mask ? a : b
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

}  // namespace

void CopyRow(wPixel32* d, const wPixel32* s, int n) {
    if (n > 0) std::memmove(d, s, static_cast<size_t>(n) * sizeof(wPixel32));
}

void CopyKeyRow(wPixel32* d, const wPixel32* s, int n, uint32_t key) {
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        Store(d + i, Select(_mm_cmpeq_epi32(sv, k), Load(d + i), sv));
    }
    scalar::CopyKeyRow(d + i, s + i, n - i, key);
}

void AddsRow(wPixel32* d, const wPixel32* s, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {  // 64 bytes a step: one cache line of each frame
        const __m128i a = _mm_adds_epu8(Load(d + i), Load(s + i));
        const __m128i b = _mm_adds_epu8(Load(d + i + 4), Load(s + i + 4));
        const __m128i c = _mm_adds_epu8(Load(d + i + 8), Load(s + i + 8));
        const __m128i e = _mm_adds_epu8(Load(d + i + 12), Load(s + i + 12));
        Store(d + i, a);
        Store(d + i + 4, b);
        Store(d + i + 8, c);
        Store(d + i + 12, e);
    }
    for (; i + 4 <= n; i += 4) Store(d + i, _mm_adds_epu8(Load(d + i), Load(s + i)));
    scalar::AddsRow(d + i, s + i, n - i);
}

void MulRow(wPixel32* d, const wPixel32* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const __m128i even = _mm_mullo_epi16(EvenBytes(sv), EvenBytes(dv));
        const __m128i odd = _mm_mullo_epi16(OddBytes(sv), OddBytes(dv));
        Store(d + i, JoinHighBytes(even, odd));
    }
    scalar::MulRow(d + i, s + i, n - i);
}

void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd) {
    const __m128i wsEven = EvenWeights(ws), wsOdd = OddWeights(ws);
    const __m128i wdEven = EvenWeights(wd), wdOdd = OddWeights(wd);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const __m128i even = MulAdd16(EvenBytes(sv), wsEven, EvenBytes(dv), wdEven);
        const __m128i odd = MulAdd16(OddBytes(sv), wsOdd, OddBytes(dv), wdOdd);
        Store(d + i, JoinHighBytes(even, odd));
    }
    scalar::MixRow(d + i, s + i, n - i, ws, wd);
}

void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws) {
    const __m128i wsEven = EvenWeights(ws), wsOdd = OddWeights(ws);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i scaled = JoinHighBytes(_mm_mullo_epi16(EvenBytes(sv), wsEven),
                                             _mm_mullo_epi16(OddBytes(sv), wsOdd));
        Store(d + i, _mm_adds_epu8(Load(d + i), scaled));
    }
    scalar::ScaledAddRow(d + i, s + i, n - i, ws);
}

void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, const wTransparence& t) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    if (&t == &gTransparence) {
        // The process-wide tables hold level[L] = L and inverse[L] = 255 - L in every lane:
        // the weights come straight from the lut bytes, and 255 - L = L ^ 255.
        const __m128i ff = _mm_set1_epi16(255);
        auto mix4 = [&](int k, __m128i ws) {
            const __m128i sv = Load(s + k), dv = Load(d + k);
            const __m128i wd = _mm_xor_si128(ws, ff);
            const __m128i even = MulAdd16(EvenBytes(sv), ws, EvenBytes(dv), wd);
            const __m128i odd = MulAdd16(OddBytes(sv), ws, OddBytes(dv), wd);
            Store(d + k, JoinHighBytes(even, odd));
        };
        for (; i + 8 <= n; i += 8) {
            const __m128i l16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lut + i)), zero);
            mix4(i, _mm_unpacklo_epi16(l16, l16));  // l0 l0 l1 l1 ...: one pair a pixel
            mix4(i + 4, _mm_unpackhi_epi16(l16, l16));
        }
        for (; i + 4 <= n; i += 4) {
            const __m128i l16 = _mm_unpacklo_epi8(Load4Bytes(lut + i), zero);
            mix4(i, _mm_unpacklo_epi16(l16, l16));
        }
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const uint8_t* l = lut + i;
        const __m128i lo = Mix16x8(_mm_unpacklo_epi8(sv, zero), Entry2(t.level[l[0]], t.level[l[1]]),
                                   _mm_unpacklo_epi8(dv, zero),
                                   Entry2(t.inverse[l[0]], t.inverse[l[1]]));
        const __m128i hi = Mix16x8(_mm_unpackhi_epi8(sv, zero), Entry2(t.level[l[2]], t.level[l[3]]),
                                   _mm_unpackhi_epi8(dv, zero),
                                   Entry2(t.inverse[l[2]], t.inverse[l[3]]));
        Store(d + i, _mm_packus_epi16(lo, hi));
    }
    scalar::MixLutRow(d + i, s + i, lut + i, n - i, t);
}

void SpriteLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, int8_t threshold) {
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i thr = _mm_set1_epi8(threshold);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i below = _mm_cmplt_epi8(_mm_xor_si128(Load4Bytes(lut + i), bias), thr);
        Store(d + i, Select(BytesToPixelMasks(below), Load(d + i), Load(s + i)));
    }
    scalar::SpriteLutRow(d + i, s + i, lut + i, n - i, threshold);
}

void LimiteRow(wPixel32* d, const uint8_t* lut, int n, uint32_t first, uint32_t second) {
    const __m128i c1 = _mm_set1_epi32(static_cast<int>(first));
    const __m128i c2 = _mm_set1_epi32(static_cast<int>(second));
    // b in [lo, lo + span]  <=>  min(b - lo, span) == b - lo  (unsigned, wrapping)
    const __m128i lo1 = _mm_set1_epi8(65), span1 = _mm_set1_epi8(89 - 65);
    const __m128i lo2 = _mm_set1_epi8(21), span2 = _mm_set1_epi8(29 - 21);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i b = Load4Bytes(lut + i);
        const __m128i r1 = _mm_sub_epi8(b, lo1), r2 = _mm_sub_epi8(b, lo2);
        const __m128i m1 = BytesToPixelMasks(_mm_cmpeq_epi8(_mm_min_epu8(r1, span1), r1));
        const __m128i m2 = BytesToPixelMasks(_mm_cmpeq_epi8(_mm_min_epu8(r2, span2), r2));
        Store(d + i, Select(m1, c1, Select(m2, c2, Load(d + i))));
    }
    scalar::LimiteRow(d + i, lut + i, n - i, first, second);
}

void FillRow(wPixel32* d, int n, uint32_t colour) {
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Store(d + i, c);
        Store(d + i + 4, c);
    }
    for (; i + 4 <= n; i += 4) Store(d + i, c);
    scalar::FillRow(d + i, n - i, colour);
}

void FillAddsRow(wPixel32* d, int n, uint32_t colour) {
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(d + i, _mm_adds_epu8(Load(d + i), c));
    scalar::FillAddsRow(d + i, n - i, colour);
}

// Four source words gathered into one register a step, their fourth byte cleared so that
// the saturating add keeps the destination's; the last 0..3 pixels one at a time in the
// low lane.
void AddsColumnsRow(wPixel32* d, const wPixel32* s, const int32_t* cols, int n) {
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    const int32_t* words = reinterpret_cast<const int32_t*>(s);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_setr_epi32(words[cols[i]], words[cols[i + 1]], words[cols[i + 2]], words[cols[i + 3]]);
        Store(d + i, _mm_adds_epu8(Load(d + i), _mm_and_si128(sv, colour)));
    }
    for (; i < n; ++i) {
        int32_t w;
        std::memcpy(&w, d + i, 4);
        w = _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(w), _mm_cvtsi32_si128(words[cols[i]] & 0x00ffffff)));
        std::memcpy(d + i, &w, 4);
    }
}

}  // namespace sse2

// ---------------------------------------------------------------------------------------
// AVX2 kernels: the SSE2 algorithms on eight pixels per 256-bit step, the SSE2 kernel for
// the few pixels before a 32-byte destination boundary and for the tail. Compiled for AVX2 function by function, run only where BestLevel() says so.
#define QM_AVX2 __attribute__((target("avx2")))
namespace avx2 {
namespace {

QM_AVX2 inline __m256i Load(const wPixel32* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
QM_AVX2 inline void Store(wPixel32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
QM_AVX2 inline __m256i Twice(__m128i v) { return _mm256_broadcastsi128_si256(v); }

// The number of leading pixels (at most n) to handle apart so that d + that count starts
// a 32-byte block: the 256-bit steps then never split a destination cache line (frames
// from the allocator start 16 bytes into a block, and sources mostly share that offset).
inline int HeadToAlign32(const wPixel32* d, int n) {
    const auto misalign = reinterpret_cast<uintptr_t>(d) & 31;
    return std::min(n, static_cast<int>(((32 - misalign) & 31) / sizeof(wPixel32)));
}

// As in the SSE2 kernels: even bytes (b, r) and odd bytes (g, a) widened to 16-bit lanes,
// results rejoined from the high bytes of the 16-bit lanes.
QM_AVX2 inline __m256i EvenBytes(__m256i v) { return _mm256_and_si256(v, _mm256_set1_epi16(0x00FF)); }
QM_AVX2 inline __m256i OddBytes(__m256i v) { return _mm256_srli_epi16(v, 8); }
QM_AVX2 inline __m256i JoinHighBytes(__m256i even, __m256i odd) {
    return _mm256_or_si256(_mm256_srli_epi16(even, 8),
                           _mm256_and_si256(odd, _mm256_set1_epi16(static_cast<short>(0xFF00))));
}
// s * ws + d * wd on 16-bit lanes (wrapping).
QM_AVX2 inline __m256i MulAdd16(__m256i s, __m256i ws, __m256i d, __m256i wd) {
    return _mm256_add_epi16(_mm256_mullo_epi16(s, ws), _mm256_mullo_epi16(d, wd));
}
// (s * ws + d * wd) >> 8 per byte of eight pixels; the weights are 16-bit lanes matching
// EvenBytes and OddBytes.
QM_AVX2 inline __m256i Mix8(__m256i sv, __m256i dv, __m256i wsEven, __m256i wsOdd, __m256i wdEven,
                            __m256i wdOdd) {
    return JoinHighBytes(MulAdd16(EvenBytes(sv), wsEven, EvenBytes(dv), wdEven),
                         MulAdd16(OddBytes(sv), wsOdd, OddBytes(dv), wdOdd));
}

}  // namespace

QM_AVX2 void AddsRow(wPixel32* d, const wPixel32* s, int n) {
    int i = HeadToAlign32(d, n);
    sse2::AddsRow(d, s, i);
    for (; i + 16 <= n; i += 16) {
        const __m256i a = _mm256_adds_epu8(Load(d + i), Load(s + i));
        const __m256i b = _mm256_adds_epu8(Load(d + i + 8), Load(s + i + 8));
        Store(d + i, a);
        Store(d + i + 8, b);
    }
    sse2::AddsRow(d + i, s + i, n - i);
}

QM_AVX2 void MulRow(wPixel32* d, const wPixel32* s, int n) {
    int i = HeadToAlign32(d, n);
    sse2::MulRow(d, s, i);
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i), dv = Load(d + i);
        Store(d + i, JoinHighBytes(_mm256_mullo_epi16(EvenBytes(sv), EvenBytes(dv)),
                                   _mm256_mullo_epi16(OddBytes(sv), OddBytes(dv))));
    }
    sse2::MulRow(d + i, s + i, n - i);
}

QM_AVX2 void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd) {
    const __m256i wsEven = Twice(sse2::EvenWeights(ws)), wsOdd = Twice(sse2::OddWeights(ws));
    const __m256i wdEven = Twice(sse2::EvenWeights(wd)), wdOdd = Twice(sse2::OddWeights(wd));
    int i = HeadToAlign32(d, n);
    sse2::MixRow(d, s, i, ws, wd);
    for (; i + 8 <= n; i += 8) Store(d + i, Mix8(Load(s + i), Load(d + i), wsEven, wsOdd, wdEven, wdOdd));
    sse2::MixRow(d + i, s + i, n - i, ws, wd);
}

QM_AVX2 void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws) {
    const __m256i wsEven = Twice(sse2::EvenWeights(ws)), wsOdd = Twice(sse2::OddWeights(ws));
    int i = HeadToAlign32(d, n);
    sse2::ScaledAddRow(d, s, i, ws);
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = Load(s + i);
        const __m256i scaled = JoinHighBytes(_mm256_mullo_epi16(EvenBytes(sv), wsEven),
                                             _mm256_mullo_epi16(OddBytes(sv), wsOdd));
        Store(d + i, _mm256_adds_epu8(Load(d + i), scaled));
    }
    sse2::ScaledAddRow(d + i, s + i, n - i, ws);
}

QM_AVX2 void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, const wTransparence& t) {
    int i = HeadToAlign32(d, n);
    sse2::MixLutRow(d, s, lut, i, t);
    if (&t == &gTransparence) {
        // As in the SSE2 kernel: weight L and 255 - L = L ^ 255 straight from the lut byte.
        const __m256i ff = _mm256_set1_epi16(255);
        for (; i + 8 <= n; i += 8) {
            // Eight lut bytes, one 32-bit lane a pixel holding the pair (L, L).
            const __m256i l32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lut + i)));
            const __m256i ws = _mm256_or_si256(l32, _mm256_slli_epi32(l32, 16));
            const __m256i wd = _mm256_xor_si256(ws, ff);
            Store(d + i, Mix8(Load(s + i), Load(d + i), ws, ws, wd, wd));
        }
    }
    sse2::MixLutRow(d + i, s + i, lut + i, n - i, t);
}

}  // namespace avx2
#undef QM_AVX2

// ---------------------------------------------------------------------------------------
namespace dispatch {

// QM_DISPATCH for the operations with an AVX2 kernel, QM_DISPATCH_SSE2 for the others
// (their SSE2 kernel serves the AVX2 level).
#define QM_DISPATCH(call)                         \
    switch (Level()) {                            \
        case wKernelLevel::Scalar: scalar::call; break; \
        case wKernelLevel::Sse2: sse2::call; break;     \
        case wKernelLevel::Avx2: avx2::call; break;     \
    }
#define QM_DISPATCH_SSE2(call)                    \
    if (Level() == wKernelLevel::Scalar) {        \
        scalar::call;                             \
    } else {                                      \
        sse2::call;                               \
    }

void CopyRow(wPixel32* d, const wPixel32* s, int n) { QM_DISPATCH_SSE2(CopyRow(d, s, n)) }
void CopyKeyRow(wPixel32* d, const wPixel32* s, int n, uint32_t key) {
    QM_DISPATCH_SSE2(CopyKeyRow(d, s, n, key))
}
void AddsRow(wPixel32* d, const wPixel32* s, int n) { QM_DISPATCH(AddsRow(d, s, n)) }
void MulRow(wPixel32* d, const wPixel32* s, int n) { QM_DISPATCH(MulRow(d, s, n)) }
void MixRow(wPixel32* d, const wPixel32* s, int n, wWeights ws, wWeights wd) {
    QM_DISPATCH(MixRow(d, s, n, ws, wd))
}
void ScaledAddRow(wPixel32* d, const wPixel32* s, int n, wWeights ws) {
    QM_DISPATCH(ScaledAddRow(d, s, n, ws))
}
void MixLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, const wTransparence& t) {
    QM_DISPATCH(MixLutRow(d, s, lut, n, t))
}
void SpriteLutRow(wPixel32* d, const wPixel32* s, const uint8_t* lut, int n, int8_t threshold) {
    QM_DISPATCH_SSE2(SpriteLutRow(d, s, lut, n, threshold))
}
void LimiteRow(wPixel32* d, const uint8_t* lut, int n, uint32_t first, uint32_t second) {
    QM_DISPATCH_SSE2(LimiteRow(d, lut, n, first, second))
}
void FillRow(wPixel32* d, int n, uint32_t colour) { QM_DISPATCH_SSE2(FillRow(d, n, colour)) }
void FillAddsRow(wPixel32* d, int n, uint32_t colour) { QM_DISPATCH_SSE2(FillAddsRow(d, n, colour)) }
void AddsColumnsRow(wPixel32* d, const wPixel32* s, const int32_t* cols, int n) {
    QM_DISPATCH_SSE2(AddsColumnsRow(d, s, cols, n))
}

#undef QM_DISPATCH
#undef QM_DISPATCH_SSE2

}  // namespace dispatch

}  // namespace blend
