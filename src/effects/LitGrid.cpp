#include "effects/LitGrid.h"

#include <algorithm>
#include <cmath>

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

void wLitGrid::Ripple(float w0) {
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            const float px = static_cast<float>((i - 32.5) / 26.0);
            const float py = static_cast<float>((j - 16.5) / 26.0);
            const float r = std::sqrt(px * px + py * py);
            const float nx = r > 0 ? px / r : 0.0f, ny = r > 0 ? py / r : 0.0f;
            const float w = static_cast<float>(r * 7.0 + w0);
            const double c = std::cos(static_cast<double>(w));
            const float qx = static_cast<float>(c * nx * 17.0 + px * 256.0);
            const float qy = static_cast<float>(c * ny * 17.0 + py * 256.0);
            const double s = std::sin(static_cast<double>(w)) * 0.5 + 0.52;
            const int k = Index(i, j);
            u[k] = ToFixed((qx * 0.37 + 128.0) * 65536.0);
            v[k] = ToFixed((qy * 0.37 + 128.0) * 65536.0);
            light[k] = ToFixed(s * s * 25600.0);
        }
    }
}

// Three bubbles of radius R drift over the picture on slow Lissajous paths. The picture
// itself lies flat at half a texel per pixel (the 256 x 256 picture spans the 512-pixel
// width) and scrolls slowly. A grid point inside a bubble, at distance d from its centre
// (q = d / R < 1), looks at the picture through a lens: its offset from the centre is
// scaled by 0.5 + 0.5 q^2, so the middle of the bubble shows the picture twice as large
// and the lens meets the flat picture without a seam at the rim. The light draws the
// bubble: a bright rim (q^6) and a soft highlight up and to the left of the centre.
// Where bubbles overlap, the one whose centre is relatively nearest wins.
void wLitGrid::Bubbles(float t) {
    struct Bubble {
        float cx, cy, r;
    };
    Bubble bubbles[3];
    for (int b = 0; b < 3; ++b) {
        const double k = b;
        bubbles[b].cx = static_cast<float>(256.0 + 180.0 * std::sin(t * 0.031 * (k + 1.3) + k * 2.1));
        bubbles[b].cy = static_cast<float>(128.0 + 70.0 * std::cos(t * 0.043 * (k + 0.7) + k * 1.7));
        bubbles[b].r = static_cast<float>(64.0 + 16.0 * std::sin(t * 0.05 + k * 2.0));
    }
    // The scroll moves every point alike, so it is taken modulo the picture's 256 texels:
    // coordinates stay small however long the effect runs.
    const double scrollU = std::fmod(t * 0.9, 256.0), scrollV = std::fmod(t * 0.4, 256.0);
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            const double X = i * kCell, Y = j * kCell;
            double tu = X * 0.5 + scrollU, tv = Y * 0.5 + 64.0 + scrollV;
            double lit = 0.0;
            double bestQ = 1.0;
            for (const Bubble& b : bubbles) {
                const double dx = X - b.cx, dy = Y - b.cy;
                const double q = std::sqrt(dx * dx + dy * dy) / b.r;
                if (q >= bestQ) continue;
                bestQ = q;
                const double lens = 0.5 + 0.5 * q * q;
                tu = (b.cx + dx * lens) * 0.5 + scrollU;
                tv = (b.cy + dy * lens) * 0.5 + 64.0 + scrollV;
                const double hx = X - (b.cx - 0.35 * b.r), hy = Y - (b.cy - 0.35 * b.r);
                const double h = std::max(0.0, 1.0 - std::sqrt(hx * hx + hy * hy) / (0.3 * b.r));
                lit = (std::pow(q, 6.0) * 0.45 + h * h * 0.8) * 25600.0;
            }
            const int k = Index(i, j);
            u[k] = ToFixed(tu * 65536.0);
            v[k] = ToFixed(tv * 65536.0);
            light[k] = ToFixed(lit);
        }
    }
}

bool wLitGrid::Fits(const wSurface32& dst, const wSurface32& image) {
    return !dst.Empty() && !image.Empty() && dst.width >= kAreaWidth && dst.height >= kAreaHeight &&
           image.width >= kTextureSide && image.height >= kTextureSide;
}

void wLitGrid::Draw(wSurface32& dst, const wSurface32& image) const {
    if (!Fits(dst, image)) return;
    for (int j = 0; j + 1 < kRows; ++j) {
        for (int i = 0; i + 1 < kColumns; ++i) {
            const int k00 = Index(i, j), k10 = Index(i + 1, j);
            wStepper lu = Edge(u, k00), lv = Edge(v, k00), ll = Edge(light, k00);
            wStepper ru = Edge(u, k10), rv = Edge(v, k10), rl = Edge(light, k10);
            for (int r = 0; r < kCell; ++r) {
                wPixel32* out = dst.Row(j * kCell + r) + i * kCell;
                int32_t pu = lu.value, pv = lv.value, pl = ll.value;
                const int32_t su = Step(ru.value, lu.value), sv = Step(rv.value, lv.value);
                const int32_t sl = Step(rl.value, ll.value);
                for (int p = 0; p < kCell; ++p) {
                    const wPixel32 t = image.Row((pv >> 16) & 255)[(pu >> 16) & 255];
                    const int add = std::clamp(pl >> 8, 0, 255);
                    out[p] = wPixel32(AddLight(t.r, add), AddLight(t.g, add), AddLight(t.b, add), 0);
                    pu = Add(pu, su);
                    pv = Add(pv, sv);
                    pl = Add(pl, sl);
                }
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
