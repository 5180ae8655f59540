// Edit-mode frames allocate nothing: the panels, the buttons, the spline view, the drag
// edits and the display all work in what InitEditor made. Every allocation of this test
// program passes through the counter below, which counts only inside the watched frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "EditModeTestSupport.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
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

TEST_F(EditModeTest, EditFramesAllocateNothing) {
    Write("a.spl", SplineText("SplineSingle", 64, {{0, {3}}, {32, {12}}}));
    Write("b.s2d", SplineText("Spline2d", 64, {{0, {10, 20}}}));
    LoadScript("partie(posrow(0;0))\n"
               "[posrow(0;0) | posrow(4;0)] Number a { val = spline(@/a.spl) }\n"
               "[posrow(0;0) | posrow(4;0)] Spline2d b { val = @/b.s2d }\n");
    EnterEditMode();
    Frame();
    // The mouse over the buttons and the frame, a drag, the value keys: the events are
    // applied before the count starts.
    const int steps[][3] = {{40, 36, 0}, {300, 300, 0}, {300, 300, platform::kButtonLeft},
                            {320, 310, platform::kButtonLeft}, {320, 310, 0}, {140, 136, 0}};
    for (const auto& s : steps) {
        MoveTo(s[0], s[1], s[2]);
        if (s[2]) Mouse(platform::EventType::MouseDown, s[0], s[1], s[2], platform::Key::MouseLeft);
        DrainWindowEvents();
        Input().Messages[SPL1D_PLUS] = true;
        gCounting = true;
        editor->Run(Input().Messages);
        gCounting = false;
        Input().ClearMessages();
    }
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
