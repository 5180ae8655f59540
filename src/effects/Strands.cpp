/*
 * Draws the waving strands. For each column, DrawStrands derives a base row, a phase and an
 * amplitude. It then adds that column of the strand picture at three phases a third of a turn
 * apart, and of the bar picture at three phases shifted by a sixth. Each add passes through
 * AddColumnAt to AddColumn or AddColumnSse2, both of which clip through ColumnRows.
 */
#include "effects/Strands.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

// 2 pi / 3 to the precision the effect has always drawn with.
constexpr double kThird = 2.0943733333333334;
constexpr double kSixth = kThird / 2.0;

int TruncToInt(double v) {
    // Out-of-range values go to INT32_MAX or INT32_MIN, which avoids an undefined float-to-int
    // conversion. A NaN fails v > 0 and gives INT32_MIN.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int>(v);
}

// Row of the strand at phase c + offset; 64-bit sum so a far-off row never wraps.
int64_t StrandRow(float c, double offset, float amplitude, float base) {
    return int64_t(TruncToInt(std::sin(c + offset) * amplitude + base)) + 128;
}

using ColumnAdder = void (*)(wSurface32&, const wSurface32&, int, int);

void AddColumnAt(ColumnAdder add, wSurface32& dest, const wSurface32& src, int column, int64_t top) {
    // Only the int range is checked here; whether any row is covered is left to ColumnRows.
    if (top <= INT32_MIN || top >= INT32_MAX) return;
    add(dest, src, column, static_cast<int>(top));
}

// The rows of dest the column covers, [from, to); false when none.
bool ColumnRows(const wSurface32& dest, const wSurface32& src, int column, int top, int& from, int& to) {
    if (column < 0 || column >= dest.width || column >= src.width) return false;
    from = static_cast<int>(std::max<int64_t>(top, 0));
    // The 64-bit sum keeps top + src.height from overflowing. Example: with top = -5, src.height =
    // 20 and dest.height = 100, dest rows 0 to 14 are covered, read from source rows 5 to 19.
    to = static_cast<int>(std::min<int64_t>(int64_t(top) + src.height, dest.height));
    return from < to;
}

}  // namespace

void AddColumn(wSurface32& dest, const wSurface32& src, int column, int top) {
    int from, to;
    if (!ColumnRows(dest, src, column, top, from, to)) return;
    for (int y = from; y < to; ++y) {
        wPixel32& d = dest.At(column, y);
        const wPixel32& s = src.At(column, y - top);
        d = wPixel32(blend::AddSat(d.r, s.r), blend::AddSat(d.g, s.g), blend::AddSat(d.b, s.b),
                     blend::AddSat(d.a, s.a));
    }
}

void AddColumnSse2(wSurface32& dest, const wSurface32& src, int column, int top) {
    int from, to;
    if (!ColumnRows(dest, src, column, top, from, to)) return;
    wPixel32* d = dest.Row(from) + column;
    const wPixel32* s = src.Row(from - top) + column;
    for (int y = from; y < to; ++y, d += dest.pitch, s += src.pitch) {
        int32_t dw, sw;
        // memcpy moves the four bytes with no alignment requirement. _mm_adds_epu8 saturates each
        // byte lane at 255, the same rule as AddColumn.
        std::memcpy(&dw, d, 4);
        std::memcpy(&sw, s, 4);
        dw = _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(dw), _mm_cvtsi32_si128(sw)));
        std::memcpy(d, &dw, 4);
    }
}

void DrawStrands(wSurface32& dest, const wSurface32& strand, const wSurface32* bar, float time) {
    if (dest.Empty() || strand.Empty()) return;
    const ColumnAdder add = blend::ForceScalar() ? &AddColumn : &AddColumnSse2;
    const bool withBar = bar && !bar->Empty();
    // The columns stay below every width read, so source reads and dest writes stay in range. With
    // a bar, its width also cuts the main strands, because the whole loop is bounded by it.
    int columns = std::min(dest.width, strand.width);
    if (withBar) columns = std::min(columns, bar->width);
    const float T = static_cast<float>(time / 7.95);
    const float halfH = static_cast<float>(strand.height / 2);
    const float wavelength = static_cast<float>(std::sin(T) * 3.0 + 10.0);
    for (int i = 0; i < columns; ++i) {
        const float a = static_cast<float>(std::sin(i / 45.0 + T) * 3.0 + T);
        const float base = static_cast<float>(std::sin(a) * 20.0 - halfH);
        const float c = static_cast<float>(std::sin(i / wavelength + T) * 0.2 + (i / 20.0 - 5.0 * T));
        const float amplitude = static_cast<float>(std::sin(T + i / 20.0) * 15.0 + 17.0);
        for (int k = 0; k < 3; ++k) AddColumnAt(add, dest, strand, i, StrandRow(c, k * kThird, amplitude, base));
        if (!withBar) continue;
        // The bar's strands are centred on the same axis as the main ones.
        const float barBase = static_cast<float>(base + halfH - bar->height / 2);
        for (int k = 0; k < 3; ++k) {
            AddColumnAt(add, dest, *bar, i, StrandRow(c, k * kThird + kSixth, amplitude * 0.5f, barBase));
        }
    }
}
