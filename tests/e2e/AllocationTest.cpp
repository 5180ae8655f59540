#include <gtest/gtest.h>

#include <unistd.h>

#include "AllocationCount.h"
#include "driver/Options.h"
#include "driver/Player.h"

// Every allocation of this test program passes through the counter (AllocationCount.h);
// the count is open only while the watched frames run.
namespace {
void Observe(long frameIndex, const wSurface32&, float) {
    // Frame 0 may make what the production needs once; from frame 1 on nothing is made.
    if (frameIndex == 0) StartCountingAllocations();
}

// The bundled production, whole, at 60 frames a second: every part and every object type
// it uses, part changes included.
TEST(Allocation, NoHeapAllocationPerFrameOfTheBundledProduction) {
    ASSERT_EQ(chdir(QM_BINARY_DIR), 0);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 60;
    o.frameObserver = &Observe;
    // The count covers frames 1 to the last and the shutdown's releases, which do not
    // allocate either.
    const int code = RunPlayer(o);
    const long allocations = StopCountingAllocations();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
