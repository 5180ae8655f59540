#include "effects/LitGrid.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

// Saturating conversion of the float results to the fixed-point formats: values never
// leave the int range for the deformations here, but NaN or a runaway time must not make
// the conversion undefined.
int32_t ToFixed(double v) {
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(v);
}

// Coordinate arithmetic wraps at 32 bits, as packed integer code does.
inline int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// (a - b) >> 3, the difference wrapped to 32 bits, the shift arithmetic.
inline int32_t Step(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) >> 3;
}

struct wStepper {
    int32_t value, step;
    void Next() { value = Add(value, step); }
};

// The value at the top of an edge and its step per row.
inline wStepper Edge(const int32_t* a, int top) { return {a[top], Step(a[top + 1], a[top])}; }

inline uint8_t AddLight(uint8_t c, int add) { return static_cast<uint8_t>(std::min(255, c + add)); }

}  // namespace

namespace {

// What the ripple needs of each grid point that does not change with time: its place
// around the centre, its distance r and its direction n (single precision, as drawn).
struct wRipplePoint {
    float px, py, r, nx, ny;
};

// Built on the first call, in static storage: the first call comes from an effect's Run,
// in the middle of a production, where nothing may be allocated.
const wRipplePoint* RipplePoints() {
    static const auto points = [] {
        std::array<wRipplePoint, wLitGrid::kPoints> table;
        for (int i = 0; i < wLitGrid::kColumns; ++i) {
            for (int j = 0; j < wLitGrid::kRows; ++j) {
                wRipplePoint& q = table[wLitGrid::Index(i, j)];
                q.px = static_cast<float>((i - 32.5) / 26.0);
                q.py = static_cast<float>((j - 16.5) / 26.0);
                q.r = std::sqrt(q.px * q.px + q.py * q.py);
                q.nx = q.r > 0 ? q.px / q.r : 0.0f;
                q.ny = q.r > 0 ? q.py / q.r : 0.0f;
            }
        }
        return table;
    }();
    return points.data();
}

}  // namespace

void wLitGrid::Ripple(float w0) {
    const wRipplePoint* points = RipplePoints();
    for (int k = 0; k < kPoints; ++k) {
        const wRipplePoint& q = points[k];
        const float w = static_cast<float>(q.r * 7.0 + w0);
        const double c = std::cos(w), s = std::sin(w);
        const float qx = static_cast<float>(c * q.nx * 17.0 + q.px * 256.0);
        const float qy = static_cast<float>(c * q.ny * 17.0 + q.py * 256.0);
        const double b = s * 0.5 + 0.52;
        u[k] = ToFixed((qx * 0.37 + 128.0) * 65536.0);
        v[k] = ToFixed((qy * 0.37 + 128.0) * 65536.0);
        light[k] = ToFixed(b * b * 25600.0);
    }
}

// Three bubbles of radius R drift over the picture on slow Lissajous paths. The picture
// itself lies flat at half a texel per pixel (the 256 x 256 picture spans the 512-pixel
// width) and scrolls slowly. A grid point inside a bubble, at distance d from its centre
// (q = d / R < 1), looks at the picture through a lens: its offset from the centre is
// scaled by 0.5 + 0.5 q^2, so the middle of the bubble shows the picture twice as large
// and the lens meets the flat picture without a seam at the rim. The bubbles act one after
// the other on the point each has moved, so where two overlap the picture is bent twice
// and still has no seam. The light draws each bubble: a bright rim (q^6) and a soft
// highlight up and to the left of its centre; overlapping lights add up.
void wLitGrid::Bubbles(float t) {
    struct Bubble {
        double cx, cy, r;
    };
    Bubble bubbles[3];
    for (int b = 0; b < 3; ++b) {
        const double k = b;
        bubbles[b].cx = 256.0 + 180.0 * std::sin(t * 0.031 * (k + 1.3) + k * 2.1);
        bubbles[b].cy = 128.0 + 70.0 * std::cos(t * 0.043 * (k + 0.7) + k * 1.7);
        bubbles[b].r = 64.0 + 16.0 * std::sin(t * 0.05 + k * 2.0);
    }
    // The scroll moves every point alike, so it is taken modulo the picture's 256 texels:
    // coordinates stay small however long the effect runs.
    const double scrollU = std::fmod(t * 0.9, 256.0), scrollV = std::fmod(t * 0.4, 256.0);
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            double X = i * kCell, Y = j * kCell, lit = 0.0;
            for (const Bubble& b : bubbles) {
                const double dx = X - b.cx, dy = Y - b.cy;
                const double q2 = (dx * dx + dy * dy) / (b.r * b.r);  // q squared
                if (!(q2 < 1.0)) continue;
                const double hx = X - (b.cx - 0.35 * b.r), hy = Y - (b.cy - 0.35 * b.r);
                const double h = std::max(0.0, 1.0 - std::sqrt(hx * hx + hy * hy) / (0.3 * b.r));
                lit += (q2 * q2 * q2 * 0.45 + h * h * 0.8) * 25600.0;
                const double lens = 0.5 + 0.5 * q2;
                X = b.cx + dx * lens;
                Y = b.cy + dy * lens;
            }
            const int k = Index(i, j);
            u[k] = ToFixed((X * 0.5 + scrollU) * 65536.0);
            v[k] = ToFixed((Y * 0.5 + 64.0 + scrollV) * 65536.0);
            light[k] = ToFixed(std::min(lit, 255.0 * 256.0));
        }
    }
}

bool wLitGrid::Fits(const wSurface32& dst, const wSurface32& image) {
    return !dst.Empty() && !image.Empty() && dst.width >= kAreaWidth && dst.height >= kAreaHeight &&
           image.width >= kTextureSide && image.height >= kTextureSide;
}

namespace {

// One row of eight pixels of a cell: the texels and what each gains, then the plain
// per-byte add (Simd false) or two SSE2 saturating adds; the fourth byte is cleared.
template <bool Simd>
void DrawCellRow(wPixel32* out, const wPixel32* image, int pitch, int32_t pu, int32_t pv, int32_t pl, int32_t su,
                 int32_t sv, int32_t sl) {
    if constexpr (Simd) {
        // Four pixels per step: coordinates and light stepped in four lanes, the texel
        // offsets made with one multiply-add (row * pitch; the caller keeps the pitch below
        // 32768), the light clamped into 0 ... 255 by the saturating packs and spread over
        // r, g and b. Only the texel loads are one at a time.
        auto lanes = [](int32_t v0, int32_t step) {
            return _mm_setr_epi32(v0, Add(v0, step), Add(v0, Add(step, step)), Add(v0, Add(step, Add(step, step))));
        };
        __m128i u = lanes(pu, su), v = lanes(pv, sv), l = lanes(pl, sl);
        const __m128i u4 = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(su) * 4u));
        const __m128i v4 = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(sv) * 4u));
        const __m128i l4 = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(sl) * 4u));
        const __m128i byte = _mm_set1_epi32(255), rows = _mm_set1_epi32(pitch);
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        for (int half = 0; half < 2; ++half) {
            const __m128i row = _mm_and_si128(_mm_srai_epi32(v, 16), byte);
            const __m128i column = _mm_and_si128(_mm_srai_epi32(u, 16), byte);
            alignas(16) int32_t offsets[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm_add_epi32(_mm_madd_epi16(row, rows), column));
            int32_t t0, t1, t2, t3;
            std::memcpy(&t0, image + offsets[0], 4);
            std::memcpy(&t1, image + offsets[1], 4);
            std::memcpy(&t2, image + offsets[2], 4);
            std::memcpy(&t3, image + offsets[3], 4);
            const __m128i texels = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(t0), _mm_cvtsi32_si128(t1)),
                                                      _mm_unpacklo_epi32(_mm_cvtsi32_si128(t2), _mm_cvtsi32_si128(t3)));
            __m128i gains = _mm_srai_epi32(l, 8);
            gains = _mm_packus_epi16(_mm_packs_epi32(gains, gains), gains);  // four clamped bytes first
            gains = _mm_unpacklo_epi8(gains, gains);
            gains = _mm_unpacklo_epi16(gains, gains);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * half),
                             _mm_and_si128(_mm_adds_epu8(texels, gains), rgb));
            u = _mm_add_epi32(u, u4);
            v = _mm_add_epi32(v, v4);
            l = _mm_add_epi32(l, l4);
        }
    } else {
        for (int p = 0; p < wLitGrid::kCell; ++p) {
            const wPixel32 t = image[((pv >> 16) & 255) * pitch + ((pu >> 16) & 255)];
            const int add = std::clamp(pl >> 8, 0, 255);
            out[p] = wPixel32(AddLight(t.r, add), AddLight(t.g, add), AddLight(t.b, add), 0);
            pu = Add(pu, su);
            pv = Add(pv, sv);
            pl = Add(pl, sl);
        }
    }
}

template <bool Simd>
void DrawCells(const wLitGrid& g, wSurface32& dst, const wSurface32& image) {
    constexpr int kCell = wLitGrid::kCell;
    for (int j = 0; j + 1 < wLitGrid::kRows; ++j) {
        for (int i = 0; i + 1 < wLitGrid::kColumns; ++i) {
            const int k00 = wLitGrid::Index(i, j), k10 = wLitGrid::Index(i + 1, j);
            wStepper lu = Edge(g.u, k00), lv = Edge(g.v, k00), ll = Edge(g.light, k00);
            wStepper ru = Edge(g.u, k10), rv = Edge(g.v, k10), rl = Edge(g.light, k10);
            for (int r = 0; r < kCell; ++r) {
                DrawCellRow<Simd>(dst.Row(j * kCell + r) + i * kCell, image.pixels, image.pitch, lu.value, lv.value,
                                  ll.value, Step(ru.value, lu.value), Step(rv.value, lv.value),
                                  Step(rl.value, ll.value));
                lu.Next();
                lv.Next();
                ll.Next();
                ru.Next();
                rv.Next();
                rl.Next();
            }
        }
    }
}

}  // namespace

void wLitGrid::Draw(wSurface32& dst, const wSurface32& image) const {
    if (blend::ForceScalar()) {
        DrawScalar(dst, image);
    } else {
        DrawSse2(dst, image);
    }
}

void wLitGrid::DrawScalar(wSurface32& dst, const wSurface32& image) const {
    if (Fits(dst, image)) DrawCells<false>(*this, dst, image);
}

void wLitGrid::DrawSse2(wSurface32& dst, const wSurface32& image) const {
    if (!Fits(dst, image)) return;
    // The texel offsets are made with 16-bit multiplies: a wider picture takes the plain path.
    if (image.pitch > 32767) {
        DrawCells<false>(*this, dst, image);
    } else {
        DrawCells<true>(*this, dst, image);
    }
}
