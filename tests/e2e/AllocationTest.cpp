#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "driver/Options.h"
#include "driver/Player.h"

// Every allocation of this test program passes through here; the count is taken only while
// the watched frames run.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void Observe(long frameIndex, const wSurface32&, float) {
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

// The bundled production, whole, at 60 frames a second: every part and every object type
// it uses, part changes included.
TEST(Allocation, NoHeapAllocationPerFrameOfTheBundledProduction) {
    ASSERT_EQ(chdir(QM_BINARY_DIR), 0);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 60;
    o.frameObserver = &Observe;
    // The loop stops counting when it ends: the count covers frames 1 to the last (and the
    // shutdown's releases, which do not allocate).
    const int code = RunPlayer(o);
    gCounting = false;
    EXPECT_EQ(code, 3);
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
