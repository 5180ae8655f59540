/*
 * Draws a smoothed line. DrawSoftLine first clips the ends onto the surface with Clip, which tries
 * eight end moves in a fixed order and re-tests Rejected after each. It then either writes plain
 * pixels for rows, columns and exact diagonals, or steps along the major axis and splits the
 * colour between two pixels through AddWeighted.
 */
#include "effects/SoftLine.h"

#include <cstdint>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

struct wEnds {
    int64_t x1, y1, x2, y2;
};

// Both ends lie beyond the same edge. The y tests include rows 0 and H - 1 themselves, so a line
// lying wholly on the first or last row is rejected.
bool Rejected(const wEnds& l, int64_t W, int64_t H) {
    return (l.x1 < 0 && l.x2 < 0) || (l.x1 >= W && l.x2 >= W) || (l.y1 <= 0 && l.y2 <= 0) ||
           (l.y1 >= H - 1 && l.y2 >= H - 1);
}

// a * b / c + e, the product in 128 bits, the division toward zero.
int64_t Lerp(int64_t a, int64_t b, int64_t c, int64_t e) {
    // c is never zero here: a move runs only when Rejected has just been false, so the other end
    // is not past the same edge, and the difference of the two coordinates cannot vanish.
    return static_cast<int64_t>(static_cast<__int128>(a) * b / c) + e;
}

// The ends moved onto the surface, x first and then y, the rejection tested again after
// every move. False when nothing is drawn.
bool Clip(wEnds& l, int64_t W, int64_t H) {
    if (Rejected(l, W, H)) return false;
    struct Move {
        bool (*applies)(const wEnds&, int64_t, int64_t);
        void (*move)(wEnds&, int64_t, int64_t);
    };
    // Example with W = 100 and ends (-10, 0) and (90, 50): the first move sets y1 = Lerp(50, 90,
    // -100, 50) = -45 + 50 = 5 and x1 = 0.
    static constexpr Move kMoves[] = {
        {[](const wEnds& l, int64_t, int64_t) { return l.x1 < 0; },
         [](wEnds& l, int64_t, int64_t) { l.y1 = Lerp(l.y2 - l.y1, l.x2, l.x1 - l.x2, l.y2), l.x1 = 0; }},
        {[](const wEnds& l, int64_t, int64_t) { return l.x2 < 0; },
         [](wEnds& l, int64_t, int64_t) { l.y2 = Lerp(l.y1 - l.y2, l.x1, l.x2 - l.x1, l.y1), l.x2 = 0; }},
        {[](const wEnds& l, int64_t W, int64_t) { return l.x1 >= W; },
         [](wEnds& l, int64_t W, int64_t) { l.y1 = Lerp(W - l.x2 - 1, l.y2 - l.y1, l.x2 - l.x1, l.y2), l.x1 = W - 1; }},
        {[](const wEnds& l, int64_t W, int64_t) { return l.x2 >= W; },
         [](wEnds& l, int64_t W, int64_t) { l.y2 = Lerp(W - l.x1 - 1, l.y1 - l.y2, l.x1 - l.x2, l.y1), l.x2 = W - 1; }},
        {[](const wEnds& l, int64_t, int64_t) { return l.y1 <= 0; },
         [](wEnds& l, int64_t, int64_t) { l.x1 = Lerp(l.x2 - l.x1, l.y2, l.y1 - l.y2, l.x2), l.y1 = 0; }},
        {[](const wEnds& l, int64_t, int64_t) { return l.y2 <= 0; },
         [](wEnds& l, int64_t, int64_t) { l.x2 = Lerp(l.x1 - l.x2, l.y1, l.y2 - l.y1, l.x1), l.y2 = 0; }},
        {[](const wEnds& l, int64_t, int64_t H) { return l.y1 >= H - 1; },
         [](wEnds& l, int64_t, int64_t H) { l.x1 = Lerp(H - l.y2 - 1, l.x2 - l.x1, l.y2 - l.y1, l.x2), l.y1 = H - 1; }},
        {[](const wEnds& l, int64_t, int64_t H) { return l.y2 >= H - 1; },
         [](wEnds& l, int64_t, int64_t H) { l.x2 = Lerp(H - l.y1 - 1, l.x1 - l.x2, l.y1 - l.y2, l.x1), l.y2 = H - 1; }},
    };
    for (const Move& m : kMoves) {
        if (!m.applies(l, W, H)) continue;
        m.move(l, W, H);
        if (Rejected(l, W, H)) return false;
    }
    return true;
}

// d = min(255, d + ((q * f) >> 8)) in every byte lane, when (x, y) is on the surface.
void AddWeighted(wSurface32& s, int64_t x, int64_t y, wPixel32 q, unsigned f) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    wPixel32& d = s.At(static_cast<int>(x), static_cast<int>(y));
    // The colour byte and f are each at most 255, so the product is at most 65025 and the added
    // amount at most 254.
    d.b = blend::AddSat(d.b, (q.b * f) >> 8);
    d.g = blend::AddSat(d.g, (q.g * f) >> 8);
    d.r = blend::AddSat(d.r, (q.r * f) >> 8);
    d.a = blend::AddSat(d.a, (q.a * f) >> 8);
}

}  // namespace

void DrawSoftLine(wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour) {
    if (s.Empty()) return;
    wEnds l{x1, y1, x2, y2};
    if (!Clip(l, s.width, s.height)) return;
    const int64_t dx = l.x2 > l.x1 ? l.x2 - l.x1 : l.x1 - l.x2;
    const int64_t dy = l.y2 > l.y1 ? l.y2 - l.y1 : l.y1 - l.y2;
    const int64_t sx = l.x2 > l.x1 ? 1 : -1, sy = l.y2 > l.y1 ? 1 : -1;
    if (dx == dy || dx == 0 || dy == 0) {
        // Plain diagonal, row or column: the first end written, the last left out.
        const int64_t n = dx > dy ? dx : dy;
        const int64_t stepX = dx ? sx : 0, stepY = dy ? sy : 0;
        for (int64_t i = 0; i < n; ++i) s.PutPixel(int(l.x1 + i * stepX), int(l.y1 + i * stepY), colour);
        return;
    }
    const bool xMajor = dx > dy;
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // Example with dx = 10 and dy = 3: k = 3 * 65280 / 10 = 19584. Starting at 32640, a reaches
    // 71808 on the second step, wraps to 6528, and y moves there.
    const int64_t k = minor * 65280 / major;
    int64_t a = 32640, x = l.x1, y = l.y1;
    for (int64_t i = 0; i < major; ++i) {
        a += k;
        if (a > 65280) {
            a -= 65280;
            if (xMajor) {
                y += sy;
            } else {
                x += sx;
            }
        }
        const unsigned f = static_cast<unsigned>((a >> 8) & 255);
        AddWeighted(s, x, y, colour, f);
        AddWeighted(s, x, y - sy, colour, 255 - f);
        if (xMajor) {
            x += sx;
        } else {
            y += sy;
        }
    }
}
