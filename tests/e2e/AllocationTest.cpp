#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Production.h"
#include "driver/Options.h"
#include "driver/Player.h"

// Every allocation of this test program passes through here; the count is taken only while
// the watched frames run.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void Observe(long frameIndex) {
    // Frame 0 may make what the production needs once; from frame 1 on nothing is made.
    if (frameIndex == 0) gCounting = true;
}
}  // namespace

// The replacement pair allocates with malloc and frees with free; GCC cannot see that the two
// belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Allocation, NoHeapAllocationPerFrameOfARunningProduction) {
    Production p("allocation");
    p.Make(
        "partie(posrow(0;0))\n"
        "[posrow(0;0) | posrow(4;0)] Number zoom { val = 1.5 }\n"
        "[posrow(0;0) | posrow(4;0)] Color fond { val = rgb(0;0;64) }\n"
        "partie(posrow(0;16))\n"
        "[posrow(0;0) | posrow(4;0)] Number z2 { val = 2 }\n",
        {8, 3, 125});
    ASSERT_EQ(chdir(p.Dir().c_str()), 0);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 60;
    o.frames = 1001;
    o.frameObserver = &Observe;
    // The loop stops counting when it ends: the count covers frames 1 to 1000 (and the
    // shutdown's releases, which do not allocate).
    const int code = RunPlayer(o);
    gCounting = false;
    EXPECT_EQ(code, 3);
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
