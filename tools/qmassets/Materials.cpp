#include "Materials.h"

#include <algorithm>

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"

namespace {

constexpr int N = 256;

}  // namespace

wSurface32 MakeTechTexture() {
    constexpr int kPanel = 64;  // 4 x 4 panels, every second row shifted by half a panel
    constexpr int kGroove = 3;
    const PeriodicNoise grime(N, 61);
    const wPixel32 metal(92, 100, 118), groove(14, 16, 22), glow(80, 230, 255);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int row = y / kPanel;
            const int px = (x + (row & 1) * kPanel / 2) % kPanel, py = y % kPanel;
            const int toEdge = std::min(std::min(px, py), std::min(kPanel - 1 - px, kPanel - 1 - py));
            // Brushed metal: light falls from the top left, grime darkens in patches.
            int k = 230 + (kPanel - px - py) / 2 + (grime.Fractal(x, y, 32, 4) - 128) / 3 +
                    ((x * 7 + y * 3) & 7) * 2;
            wPixel32 c = Scale(metal, k);
            if (toEdge < kGroove) {
                c = groove;
            } else if (toEdge < kGroove + 3) {
                const bool lit = px <= py ? px < kPanel - 1 - py : py < kPanel - 1 - px;
                c = Scale(metal, lit ? 360 : 150);
            }
            // A glowing strip across the middle of every panel, with a soft halo.
            const int fromStrip = std::abs(py - kPanel / 2);
            if (toEdge >= kGroove + 6) {
                if (fromStrip <= 1) c = Mix(glow, wPixel32(230, 255, 255), 128);
                else if (fromStrip < 8) c = AddSat(c, Scale(glow, (8 - fromStrip) * 22));
            }
            // Rivets near the corners.
            const int rx = std::min(px, kPanel - 1 - px) - 8, ry = std::min(py, kPanel - 1 - py) - 8;
            if (rx * rx + ry * ry <= 4) c = Scale(metal, 330 - (rx + ry) * 30);
            s.At(x, y) = c;
        }
    return s;
}

wSurface32 MakeChromeTexture() {
    // The vertical profile is cyclic: ground, the bright horizon, sky, and back to the ground.
    const Palette profile({{0, wPixel32(40, 26, 20)},
                           {14000, wPixel32(110, 76, 52)},
                           {26000, wPixel32(200, 160, 120)},
                           {31000, wPixel32(255, 250, 236)},
                           {34000, wPixel32(170, 214, 250)},
                           {46000, wPixel32(60, 120, 210)},
                           {58000, wPixel32(20, 40, 100)}},
                          true);
    const PeriodicNoise streaks(N, 67);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // The horizon bends gently with x, so turning objects show it move.
            const int bend = SinQ14(x * kTurn / N) * 10 >> 14;
            // Upside down: a normal turned down (towards larger v) sees the ground.
            const int at = ((N - 1 - y + bend) & (N - 1)) * 65536 / N;
            wPixel32 c = profile.At(at);
            c = Scale(c, 232 + streaks.Octave(x, 0, 16, 3) / 8);  // fine vertical streaks
            s.At(x, y) = c;
        }
    // The sun's glint, upper left of the middle, and its copies across the edges.
    for (int oy = -N; oy <= N; oy += N)
        for (int ox = -N; ox <= N; ox += N) DrawGlow(s, 96 + ox, 84 + oy, 60, wPixel32(255, 240, 200), 256);
    return s;
}
