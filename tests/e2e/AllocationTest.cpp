#include <gtest/gtest.h>

#include <new>

#include "AllocationCount.h"
#include "TestFiles.h"
#include "driver/Options.h"
#include "driver/Player.h"

// Every allocation of this test program passes through the counter (AllocationCount.h);
// the count is open only while the watched frames run.
namespace {

long gFrames = 0;       // frames the observer saw
long gFirstFrame = -1;  // the index of the first of them

void Observe(long frameIndex, const wSurface32&, float) {
    // Frame 0 may make what the production needs once; from frame 1 on nothing is made.
    if (frameIndex == 0) StartCountingAllocations();
    if (gFrames++ == 0) gFirstFrame = frameIndex;
}

// The bundled production, whole, at 60 frames a second: every part and every object type
// it uses, part changes included.
TEST(Allocation, NoHeapAllocationPerFrameOfTheBundledProduction) {
    // The counter sees an allocation made while it is open.
    StartCountingAllocations();
    ::operator delete(::operator new(16));
    ASSERT_EQ(StopCountingAllocations(), 1);

    const InFolder build(QM_BINARY_DIR);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 60;
    o.frameObserver = &Observe;
    gFrames = 0;
    gFirstFrame = -1;
    // The count covers frames 1 to the last and the shutdown's releases, which do not
    // allocate either.
    const int code = RunPlayer(o);
    const long allocations = StopCountingAllocations();
    EXPECT_EQ(code, 3);
    // The count opened at frame 0 and every frame to the end was watched. A row lasts 60 ms
    // and a frame 1000 / 60 ms, so frame k plays row k / 3.6: the first frame at or past
    // the end, row 3007, is frame 10826 (3007.2), and the one after it is the last:
    // frames 0 to 10827.
    EXPECT_EQ(gFirstFrame, 0);
    EXPECT_EQ(gFrames, 10828);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
