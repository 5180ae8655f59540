// Edit-mode frames allocate nothing: the panels, the buttons, the spline view, the drag
// edits and the display all work in what InitEditor made. Every allocation of this test
// program passes through the counter (AllocationCount.h), which counts only inside the
// watched frames.
#include <gtest/gtest.h>

#include <new>

#include "AllocationCount.h"
#include "EditModeTestSupport.h"

namespace {

TEST_F(EditModeTest, EditFramesAllocateNothing) {
    Write("a.spl", SplineText("SplineSingle", 64, {{0, {3}}, {32, {12}}}));
    Write("b.s2d", SplineText("Spline2d", 64, {{0, {10, 20}}}));
    LoadScript("partie(posrow(0;0))\n"
               "[posrow(0;0) | posrow(4;0)] Number a { val = spline(@/a.spl) }\n"
               "[posrow(0;0) | posrow(4;0)] Spline2d b { val = @/b.s2d }\n");
    EnterEditMode();
    Frame();
    ASSERT_NE(editor->currentSpline1d, nullptr);  // a, the first listed, is selected
    // The counter sees an allocation made while it is open.
    ASSERT_EQ(CountAllocations([] { ::operator delete(::operator new(16)); }), 1);
    // The mouse over the buttons and the frame, a drag, the value keys: the events are
    // applied before the count starts.
    const int steps[][3] = {{40, 36, 0}, {300, 300, 0}, {300, 300, platform::kButtonLeft},
                            {320, 310, platform::kButtonLeft}, {320, 310, 0}, {140, 136, 0}};
    long allocations = 0;
    for (const auto& s : steps) {
        MoveTo(s[0], s[1], s[2]);
        if (s[2]) Mouse(platform::EventType::MouseDown, s[0], s[1], s[2], platform::Key::MouseLeft);
        DrainWindowEvents();
        Input().Messages[SPL1D_PLUS] = true;
        allocations += CountAllocations([&] { editor->Run(Input().Messages); });
        Input().ClearMessages();
    }
    EXPECT_EQ(allocations, 0);
    // The counted frames did the edits on a's key at position 0: from 3 a step of one per
    // frame below ten (4, 5, 6 with the press), the drag's frame one more and its 20 pixels
    // at a tenth each (9), a step to 10 and, from ten, a step of ten (20).
    EXPECT_FLOAT_EQ(editor->currentSpline1d->KeyValue(0, 0), 20.0f);
}

}  // namespace
