/*
 * Checks the display through the headless video's pixels: a frame is centred and the rest keeps
 * the cleared colour, the edit layout tiles three panels, a display never opened presents nothing,
 * and a smaller picture overwrites only its own area.
 */
#include <gtest/gtest.h>

#include "DriverTestSupport.h"
#include "driver/DD.h"

namespace {

constexpr std::uint32_t kOld = 0x00123456;

// Each pixel gets base plus its index as its word, so a pixel copied to the wrong place shows.
wSurface32 Filled(int w, int h, std::uint32_t base) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = wPixel32::FromWord(base + y * w + x);
    return s;
}

TEST(Display, FrameIsCentredAndTheRestOfTheScreenKeepsWhatItHad) {
    struct Mode {
        int w, h, x0, y0;
    } modes[] = {{512, 384, 0, 64}, {640, 480, 64, 112}};
    for (const Mode& m : modes) {
        DriverBackends b;
        ASSERT_TRUE(Display().Init(m.w, m.h, 32));
        Display().Clear(wPixel32::FromWord(kOld));
        const wSurface32 frame = Filled(512, 256, 1);
        Display().Run(&frame);
        const auto& px = b.video->Pixels();
        for (int y = 0; y < m.h; ++y) {
            for (int x = 0; x < m.w; ++x) {
                const bool inside = x >= m.x0 && x < m.x0 + 512 && y >= m.y0 && y < m.y0 + 256;
                const std::uint32_t want =
                    inside ? frame.At(x - m.x0, y - m.y0).Word() : kOld;
                ASSERT_EQ(px[y * m.w + x], want) << m.w << "x" << m.h << " at " << x << "," << y;
            }
        }
        // Closed while b's video still exists, so the next mode opens afresh.
        Display().Kill();
    }
}

TEST(Display, EditLayoutTilesTheScreen) {
    DriverBackends b;
    ASSERT_TRUE(Display().Init(640, 480, 32));
    // 640 x 224 above, then 128 + 512 across 256 rows: together exactly 640 x 480.
    const wSurface32 up = Filled(640, 224, 0x10000000);
    const wSurface32 left = Filled(128, 256, 0x20000000);
    const wSurface32 frame = Filled(512, 256, 0x30000000);
    Display().Run(&frame, &up, &left);
    const auto& px = b.video->Pixels();
    EXPECT_EQ(px[0], up.At(0, 0).Word());
    EXPECT_EQ(px[223 * 640 + 639], up.At(639, 223).Word());
    EXPECT_EQ(px[224 * 640 + 0], left.At(0, 0).Word());
    EXPECT_EQ(px[479 * 640 + 127], left.At(127, 255).Word());
    EXPECT_EQ(px[224 * 640 + 128], frame.At(0, 0).Word());
    EXPECT_EQ(px[479 * 640 + 639], frame.At(511, 255).Word());
    Display().Kill();
}

TEST(Display, ClosedDisplayIgnoresDrawing) {
    DriverBackends b;
    const wSurface32 frame = Filled(512, 256, 1);
    Display().Run(&frame);
    Display().Clear(wPixel32(1, 2, 3));
    Display().Kill();
    EXPECT_FALSE(Display().IsOpen());
    EXPECT_EQ(b.video->PresentCount(), 0);
}

TEST(Display, SmallerPictureCopiesOnlyWhatItHas) {
    DriverBackends b;
    ASSERT_TRUE(Display().Init(512, 384, 32));
    Display().Clear(wPixel32::FromWord(kOld));
    const wSurface32 small = Filled(100, 50, 7);
    // The picture lands at the frame's corner, (0, 64), not centred itself; past its 100 columns
    // and 50 rows the screen keeps kOld.
    Display().Run(&small);
    const auto& px = b.video->Pixels();
    EXPECT_EQ(px[64 * 512 + 99], small.At(99, 0).Word());
    EXPECT_EQ(px[64 * 512 + 100], kOld);
    EXPECT_EQ(px[(64 + 50) * 512], kOld);
    Display().Kill();
}

}  // namespace
