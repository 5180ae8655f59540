#pragma once
// Profiling aid: a fixed table of marks, each the time since the previous mark and a
// label. Nothing in the frame loop uses it.

#include <cstdint>

class wProfiler {
public:
    static constexpr int kMaxMarks = 200;

    struct Slot {
        uint32_t label;
        uint32_t ticks;  // counter ticks since the previous mark (or the reset)
    };

    wProfiler() { Reset(); }

    // Forgets the marks and starts timing from now.
    void Reset();
    // Records the time since the previous reading under label. Marks past the 200th
    // between two resets are not recorded (the table is full) but still restart timing.
    void Mark(uint32_t label);

    int GetMarkCount() const { return count_; }
    // Mark i, 0 <= i < GetMarkCount().
    const Slot& GetMark(int i) const { return marks_[i]; }
    // Sum of the recorded differences.
    uint64_t GetTotal() const;
    // Ticks per second of the counter.
    static uint64_t Frequency();

    // The counter's low 32 bits: the monotonic clock in ticks of Frequency().
    static uint32_t ReadCounter();

private:
    Slot marks_[kMaxMarks] = {};
    int count_ = 0;
    uint32_t last_ = 0;
};
