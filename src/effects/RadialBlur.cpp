#include "effects/RadialBlur.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/EffectMath.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

wRadialBlur gRadialBlur;

namespace {

// One quadrant: rows y0, y0 + dy, ... (rows of them) and columns x0, x0 + dx, ... (cols).
// A pixel's neighbours lie one step back toward the centre: horizontal (x - dx, y),
// vertical (x, y - dy), diagonal (x - dx, y - dy).
struct Quadrant {
    int y0, dy, rows;
    int x0, dx, cols;
};

// Above-right, above-left, below-left, below-right, in the order they are blurred.
void Quadrants(int w, int h, int cx, int cy, Quadrant (&q)[4]) {
    q[0] = {cy - 1, -1, cy, cx, 1, w - cx};
    q[1] = {cy - 1, -1, cy, cx - 1, -1, cx};
    q[2] = {cy, 1, h - cy, cx - 1, -1, cx};
    q[3] = {cy, 1, h - cy, cx, 1, w - cx};
}

// The centre clamped one pixel inside the destination: y at most h - 2, then at least 1.
void ClampCentre(const wSurface32& dst, int& cx, int& cy) {
    cy = std::max(std::min(cy, dst.height - 2), 1);
    cx = std::max(std::min(cx, dst.width - 2), 1);
}

inline uint8_t* Bytes(wPixel32* p) { return reinterpret_cast<uint8_t*>(p); }

// ---------------------------------------------------------------------------------------
// The reference: one pixel, one byte lane at a time, the formula as it is written.
void QuadrantReference(const wRadialBlur& b, const wSurface32& dst, const Quadrant& q) {
    for (int r = 0; r < q.rows; ++r) {
        const int y = q.y0 + r * q.dy;
        for (int c = 0; c < q.cols; ++c) {
            const int x = q.x0 + c * q.dx;
            const uint16_t (&w)[4][4] = b.table[b.MapAt(c, r)];
            uint8_t* s = Bytes(&dst.At(x, y));
            const uint8_t* hn = Bytes(&dst.At(x - q.dx, y));
            const uint8_t* vn = Bytes(&dst.At(x, y - q.dy));
            const uint8_t* dn = Bytes(&dst.At(x - q.dx, y - q.dy));
            for (int k = 0; k < 4; ++k) {
                const unsigned sum = uint16_t(s[k] * w[0][k]) + uint16_t(hn[k] * w[1][k]) +
                                     uint16_t(vn[k] * w[2][k]) + uint16_t(dn[k] * w[3][k]);
                s[k] = static_cast<uint8_t>(std::min(65535u, sum) >> 8);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The packed path: one pixel's four bytes in 16-bit lanes. A pixel's horizontal neighbour
// is the pixel just written, so a row is one chain of dependent steps; only the last
// multiply-add (h W1) sits on the chain, the rest (s W0 + v W2 + d W3) is computed beside
// it, and the chain carries the unpacked result, which after >> 8 is already a byte.
// Two rows run together, the farther one a pixel behind: its vertical and diagonal
// neighbours are the nearer row's last two results, so the two chains overlap.
inline __m128i Load16(const wPixel32* p) {
    int32_t w;
    std::memcpy(&w, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(w), _mm_setzero_si128());
}
inline void Store16(wPixel32* p, __m128i v) {
    const int32_t w = _mm_cvtsi128_si32(_mm_packus_epi16(v, v));
    std::memcpy(p, &w, 4);
}
inline __m128i Weights(const uint16_t (&w)[4]) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w));
}
// min(65535, s W0 + h W1 + v W2 + d W3) >> 8 in each 16-bit lane (products wrap at 16
// bits); all terms are non-negative, so the order of the saturating adds does not matter.
inline __m128i Blend(__m128i s, __m128i h, __m128i v, __m128i d, const uint16_t (&w)[4][4]) {
    const __m128i rest = _mm_adds_epu16(_mm_adds_epu16(_mm_mullo_epi16(s, Weights(w[0])),
                                                       _mm_mullo_epi16(v, Weights(w[2]))),
                                        _mm_mullo_epi16(d, Weights(w[3])));
    return _mm_srli_epi16(_mm_adds_epu16(rest, _mm_mullo_epi16(h, Weights(w[1]))), 8);
}

// Rows of a quadrant, from the row r (its entries in map row r).
struct QuadrantRow {
    wPixel32* px;           // column 0 of the quadrant
    const uint8_t* entry;   // map row
};

void RowSse2(const wRadialBlur& b, QuadrantRow row, const wPixel32* prev, ptrdiff_t step, int cols) {
    __m128i h = Load16(row.px - step);
    __m128i d = Load16(prev - step);
    wPixel32* cur = row.px;
    for (int c = 0; c < cols; ++c, cur += step, prev += step) {
        const __m128i v = Load16(prev);
        h = Blend(Load16(cur), h, v, d, b.table[row.entry[c]]);
        Store16(cur, h);
        d = v;
    }
}

// Rows a (nearer the centre) and its farther neighbour f, f one pixel behind a.
void RowPairSse2(const wRadialBlur& b, QuadrantRow a, QuadrantRow f, const wPixel32* prev, ptrdiff_t step,
                 int cols) {
    __m128i a1 = Load16(a.px - step);   // a's result one column back (column -1 at first)
    __m128i a2 = a1;                    // two columns back (unused before column 1)
    __m128i d = Load16(prev - step);    // a's diagonal neighbour
    __m128i hf = Load16(f.px - step);   // f's last result
    wPixel32* pa = a.px;
    wPixel32* pf = f.px;
    // Column 0 of a, then a's column c beside f's column c - 1, then f's last column.
    __m128i v = Load16(prev);
    __m128i na = Blend(Load16(pa), a1, v, d, b.table[a.entry[0]]);
    Store16(pa, na);
    d = v;
    a2 = a1;
    a1 = na;
    for (int c = 1; c < cols; ++c) {
        pa += step;
        prev += step;
        v = Load16(prev);
        na = Blend(Load16(pa), a1, v, d, b.table[a.entry[c]]);
        Store16(pa, na);
        d = v;
        // f's column c - 1: vertical neighbour a's column c - 1, diagonal a's c - 2.
        hf = Blend(Load16(pf), hf, a1, a2, b.table[f.entry[c - 1]]);
        Store16(pf, hf);
        pf += step;
        a2 = a1;
        a1 = na;
    }
    Store16(pf, Blend(Load16(pf), hf, a1, a2, b.table[f.entry[cols - 1]]));
}

void QuadrantSse2(const wRadialBlur& b, const wSurface32& dst, const Quadrant& q) {
    const ptrdiff_t step = q.dx;
    auto row = [&](int r) {
        return QuadrantRow{dst.Row(q.y0 + r * q.dy) + q.x0, b.map.get() + static_cast<size_t>(r) * b.width};
    };
    if (q.cols <= 0) return;
    int r = 0;
    for (; r + 1 < q.rows; r += 2) {
        RowPairSse2(b, row(r), row(r + 1), dst.Row(q.y0 + (r - 1) * q.dy) + q.x0, step, q.cols);
    }
    if (r < q.rows) RowSse2(b, row(r), dst.Row(q.y0 + (r - 1) * q.dy) + q.x0, step, q.cols);
}

template <class QuadrantFn>
void ApplyQuadrants(const wRadialBlur& b, const wSurface32& dst, int cx, int cy, QuadrantFn fn) {
    if (!b.Fits(dst)) return;
    ClampCentre(dst, cx, cy);
    Quadrant q[4];
    Quadrants(dst.width, dst.height, cx, cy, q);
    for (const Quadrant& one : q) fn(b, dst, one);
}

}  // namespace

void wRadialBlur::Init(int mapWidth, int mapHeight) {
    map.reset();
    width = height = 0;
    if (mapWidth <= 0 || mapHeight <= 0) return;
    map = std::make_unique<uint8_t[]>(static_cast<size_t>(mapWidth) * mapHeight);
    width = mapWidth;
    height = mapHeight;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const int v = static_cast<int>(std::atan2(i + 0.5, j + 0.5) * 256.0 / 6.28312);
            int e = v;
            if (v >= 192) e = 63 - (v & 63);
            else if (v >= 128) e = v & 63;
            else if (v >= 64) e = 63 - (v & 63);
            map[static_cast<size_t>(j) * width + i] = static_cast<uint8_t>(e);
        }
    }
}

void wRadialBlur::BuildTable(float distx, float disty, float power, float ajout, float type) {
    for (int k = 0; k < kEntries; ++k) {
        const float theta = static_cast<float>((k * 64.0 / 63.0) * 6.28312 / 256.0);
        const float a = std::sin(theta) * distx;
        const float b = std::cos(theta) * disty;
        const float w0 = (1.0f - a) * (1.0f - b) + ajout;
        const float p = (1.0f - b) * a;
        const float q = (1.0f - a) * b;
        const float w3 = a * b;
        const float m = 1.0f - type;
        const float w1 = m * p + q * type;
        const float w2 = m * q + p * type;
        const float n = (power * 256.0f) / (w1 + w2 + w3 + w0);
        const float w[4] = {w0, w1, w2, w3};
        for (int i = 0; i < 4; ++i) {
            const uint16_t lane = static_cast<uint16_t>(TruncToInt32(n * w[i]));
            for (int l = 0; l < 4; ++l) table[k][i][l] = lane;
        }
    }
}

bool wRadialBlur::Fits(const wSurface32& dst) const {
    return map && !dst.Empty() && dst.width >= 2 && dst.height >= 2 && dst.width <= width &&
           dst.height <= height;
}

void wRadialBlur::Apply(const wSurface32& dst, int cx, int cy) const {
    if (blend::ForceScalar()) {
        ApplyQuadrants(*this, dst, cx, cy, QuadrantReference);
    } else {
        ApplyQuadrants(*this, dst, cx, cy, QuadrantSse2);
    }
}

void RadialBlurReference(const wRadialBlur& blur, const wSurface32& dst, int cx, int cy) {
    ApplyQuadrants(blur, dst, cx, cy, QuadrantReference);
}
