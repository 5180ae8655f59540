#include "gfx2d/Grid.h"

#include <cmath>
#include <cstring>

// Precision: every formula is evaluated per point in double precision (sin, cos, atan and
// sqrt included); a value is rounded to single precision only where the deformation keeps
// it in a float (the static_cast<float> below), and Rotozoom sets up its stepping in single
// precision. The grid's values depend on this to the last unit.

namespace {

// Truncation toward zero. A value outside the int range (or NaN) gives INT32_MIN, the
// processor's "integer indefinite", instead of undefined behaviour.
inline int32_t TruncToInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// 32-bit arithmetic that wraps like the processor's instead of overflowing.
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// int((float)(b - a) * w + a): the difference is kept in a float, the rest is double, so
// w = 0 gives a and w = 1 gives b exactly while |b - a| < 2^24. The difference is taken in
// 32 bits, wrapping like the processor's.
inline int32_t Blend(int32_t a, int32_t b, float w) {
    const float diff = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a)));
    return TruncToInt(double(diff) * w + a);
}

}  // namespace

void wGrid::Init(int cellSize) {
    x.reset();
    y.reset();
    nx = ny = 0;
    if (cellSize != 8 && cellSize != 16) return;
    pas = static_cast<int8_t>(cellSize);
    deca = static_cast<int8_t>(cellSize == 8 ? 3 : 4);
    nx = static_cast<int8_t>(kAreaWidth / cellSize + 1);
    ny = static_cast<int8_t>(kAreaHeight / cellSize + 1);
    const int n = PointCount();
    x.reset(new int32_t[static_cast<size_t>(n)]());
    y.reset(new int32_t[static_cast<size_t>(n)]());
}

void wGrid::Twirl(float phase) {
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int dx = i * pas - 256;
            const int dy = j * pas - 128;
            const int r = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const float a = static_cast<float>(
                (std::sin((r + phase * 3.0) / 20.0) * 40.0 / (r / 10.0 + 10.0) + 200.0) / 5.0 - 1.57);
            const float s = static_cast<float>(std::sin(a));
            const float c = static_cast<float>(std::cos(a));
            const int k = Index(i, j);
            x[k] = TruncToInt((dy * double(s) + dx * double(c) + 256) * 512);
            y[k] = TruncToInt((dy * double(c) - dx * double(s) + 128) * 256);
        }
    }
}

void wGrid::Boule(int tx, int ty, float factor) {
    const double ox = std::sin(tx / 10.0) * 50.0;
    const double oy = std::cos(ty / 10.0) * 50.0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int X = i * pas;
            const int Y = j * pas;
            const float cx = static_cast<float>(ox + X - 256.01);
            const float cy = static_cast<float>(oy + Y - 128.01);
            const double dcx = cx, dcy = cy;
            const float d = static_cast<float>(std::sqrt(dcx * dcx + dcy * dcy) / 2.0 + factor);
            const int k = Index(i, j);
            x[k] = TruncToInt((std::atan(dcx / d) * factor + tx) * 256.0);
            y[k] = TruncToInt((std::atan(dcy / d) * factor + ty) * 256.0);
        }
    }
}

// Computed once per call, then stepped in 16.16 fixed point: along a row the texture
// position moves by (-pas * sin, -pas * cos) / etir, down the rows by (pas * cos, -pas * sin).
void wGrid::Rotozoom(float phase, float etir, int tx, int ty) {
    const float a = -static_cast<float>(phase / 10.0);
    const float c = static_cast<float>(std::cos(static_cast<double>(a)) / etir);
    const float s = static_cast<float>(std::sin(static_cast<double>(a)) / etir);
    const int32_t dC = TruncToInt(c * 65536.0);
    const int32_t dS = TruncToInt(s * 65536.0);
    const float x0 = 256 * c - 128 * s - static_cast<float>(tx);
    const float y0 = 256 * s + 128 * c - static_cast<float>(ty);
    const int32_t X0 = TruncToInt(x0 * 65536.0);
    const int32_t Y0 = TruncToInt(y0 * 65536.0);
    const int32_t stepX = WrapMul(pas, dS);  // subtracted from X along a row
    const int32_t stepY = WrapMul(pas, dC);  // subtracted from Y along a row
    for (int j = 0; j < ny; ++j) {
        int32_t X = WrapAdd(X0, WrapMul(j * pas, dC));
        int32_t Y = WrapAdd(Y0, -WrapMul(j * pas, dS));
        for (int i = 0; i < nx; ++i) {
            const int k = Index(i, j);
            x[k] = X >> 8;
            y[k] = Y >> 8;
            X = WrapAdd(X, -stepX);
            Y = WrapAdd(Y, -stepY);
        }
    }
}

void wGrid::Wobbler(float phase) {
    const float p2 = static_cast<float>(phase + phase);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int X = i * pas;
            const int Y = j * pas;
            const int dx = X - 256;
            const int dy = Y - 128;
            const float t = static_cast<float>(dy + p2);
            const double common = std::sin(t * 0.07) * 3.0;
            const int k = Index(i, j);
            x[k] = TruncToInt((std::sin(t * 0.1) * 7.0 + common + (X - 128)) * 512.0);
            y[k] = TruncToInt((std::sin(static_cast<float>(dx + p2) / 15.0 + 3.0) * 7.0 + common + Y) * 256.0);
        }
    }
}

// Steps its own coordinates by 8 per point whatever the cell size: on a 16-pixel grid the
// floor covers half the distance.
void wGrid::Sol(float phase) {
    for (int j = 0; j < ny; ++j) {
        const int V = 8 * j;
        const int32_t rowX = TruncToInt(5120000.0 / (V + 20.1) + phase * 768.0);
        for (int i = 0; i < nx; ++i) {
            const int U = 8 * i;
            const int k = Index(i, j);
            x[k] = rowX;
            y[k] = TruncToInt((U - 160.1) / (V + 10.1) * 20860.973529074727 + 131072.0);  // 65536 / pi
        }
    }
}

void wGrid::Interf(float phase, int txx, int txy, int tyx, int tyy) {
    const float P = static_cast<float>(phase * 512.0);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int X = i * pas;
            const int Y = j * pas;
            const double ax = TruncToInt(X - 0.01 - txx);
            const double ay = TruncToInt(Y - 0.01 - txy);
            const double bx = TruncToInt(X - 0.01 - tyx);
            const double by = TruncToInt(Y - 0.01 - tyy);
            const int k = Index(i, j);
            x[k] = TruncToInt(std::sqrt(ax * ax + ay * ay) * 768.0 + P);
            y[k] = TruncToInt(std::sqrt(bx * bx + by * by) * 768.0 + P);
        }
    }
}

void wGrid::Morph(const wGrid& g1, const wGrid& g2, float coeff) {
    if (!SameSize(g1) || !SameSize(g2)) return;
    const int n = PointCount();
    for (int k = 0; k < n; ++k) {
        x[k] = Blend(g1.x[k], g2.x[k], coeff);
        y[k] = Blend(g1.y[k], g2.y[k], coeff);
    }
}

void wGrid::Morph2(const wGrid& g1, const wGrid& g2, float coeff) {
    if (!SameSize(g1) || !SameSize(g2)) return;
    for (int j = 0; j < ny; ++j) {
        const double sj = std::sin(j * 0.25 + coeff);
        const float half = static_cast<float>(sj * 0.5);
        for (int i = 0; i < nx; ++i) {
            const float w = static_cast<float>(std::cos(i * 0.25 + half) * 0.5 + half);
            const int k = Index(i, j);
            x[k] = Blend(g1.x[k], g2.x[k], w);
            y[k] = Blend(g1.y[k], g2.y[k], w);
        }
    }
}
