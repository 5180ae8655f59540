/*
 * Shifts every row of a surface sideways by its own amount. ShiftRows draws one random value per
 * row and combines it with a sine of the row. ShiftRow then slides the row with memmove and fills
 * the uncovered end.
 */
#include "effects/RowShift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx2d/Surface32.h"

void ShiftRow(wPixel32* row, int width, int64_t n, wPixel32 fill) {
    // A shift of exactly width still passes this test; the memmove then copies nothing and the
    // whole row takes fill.
    if (n == 0 || n > width || -n > width) return;
    const int k = static_cast<int>(n > 0 ? n : -n);
    if (n > 0) {
        std::memmove(row + k, row, sizeof(wPixel32) * static_cast<size_t>(width - k));
        std::fill_n(row, k, fill);
    } else {
        std::memmove(row, row + k, sizeof(wPixel32) * static_cast<size_t>(width - k));
        std::fill_n(row + (width - k), k, fill);
    }
}

void ShiftRows(wSurface32& s, int kind, double t, double power, double offset, wPixel32 fill, int (*random)()) {
    if (s.Empty() || kind < 0 || kind > 2) return;
    for (int y = 0; y < s.height; ++y) {
        double wave = std::sin(y / 20.0 + t);
        if (kind == 1) wave *= std::sin(y / 70.0 + t + 3.0);
        const double r = random();
        const double amount = (r / 1024.0 - 16.0) * wave * power + offset;
        // Out of every row's reach (or not a number): the row stays, as for |n| > width.
        if (!(amount > -1e15 && amount < 1e15)) continue;
        ShiftRow(s.Row(y), s.width, static_cast<int64_t>(amount), fill);
    }
}
