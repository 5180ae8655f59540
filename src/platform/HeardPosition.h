#pragma once
// Which music position is being heard right now. The renderer stamps every tick it renders
// (first sample, length, order, row, tick, speed) into a fixed ring; the output side tells
// when the device asked for which samples. A query turns the current time into the sample
// leaving the speaker (the first sample of the last request, minus the device buffer, plus
// the time since that request, minus an extra latency), never earlier than the last answer,
// and looks that sample up in the ring.
//
// A jump makes every sample not yet heard before the jump point read as the target (order,
// row 0): the player sees the new position at once although the device still plays what it
// holds. The class has no clock, no thread and no allocation after construction; the
// owner serialises the calls (the real backend holds the audio lock).

#include <array>
#include <cstdint>

namespace platform {

struct TickStamp {
    std::int64_t start = 0;  // index of the tick's first sample on the output timeline
    std::int32_t length = 0; // samples; 0 for the open-ended end-of-song stamp
    std::int32_t order = 0;
    std::int32_t row = 0;
    std::int32_t tick = 0;   // tick within the row (beyond speed - 1 under a pattern delay)
    std::int32_t speed = 0;  // ticks per row; 0 for the end-of-song stamp
};

class HeardPosition {
public:
    static constexpr int kCapacity = 512;  // ticks kept: several seconds at any tempo

    explicit HeardPosition(int sampleRate = 44100);

    // Forgets everything: nothing heard, position word 0.
    void Reset();

    void SetDeviceBuffer(std::int64_t samples) { deviceBuffer_ = samples; }
    void SetExtraLatency(std::int64_t samples) { extraLatency_ = samples; }

    // Renderer side. Ticks come in output order, each starting where the previous ended
    // (or at the jump point after Jump).
    void AddTick(const TickStamp& stamp);
    // The song ended: from sample `at` on the position is (orderCount, row 0).
    void MarkEnd(std::int64_t at, int orderCount);
    // A jump to (order, row 0) whose audio starts at sample `at`; stamps at or after `at`
    // (rendered ahead and now dropped) are forgotten.
    void Jump(int order, std::int64_t at);

    // Output side: at time nowNs the device asked for `count` samples starting at `first`.
    void OnDeviceRequest(std::int64_t nowNs, std::int64_t first, std::int64_t count);

    // The sample being heard at nowNs, or -1 before anything is heard. Never decreases.
    std::int64_t HeardSample(std::int64_t nowNs);
    // The position word of a sample of the output timeline (0 before the first stamp).
    std::uint32_t WordAt(std::int64_t sample) const;
    std::uint32_t WordNow(std::int64_t nowNs) { return WordAt(HeardSample(nowNs)); }

    int StampCount() const { return count_; }

private:
    const TickStamp& Stamp(int i) const { return ring_[(first_ + i) % kCapacity]; }
    int FindStamp(std::int64_t sample) const;

    std::int64_t rate_;
    std::array<TickStamp, kCapacity> ring_{};
    int first_ = 0;
    int count_ = 0;

    bool anchored_ = false;
    std::int64_t anchorNs_ = 0;
    std::int64_t anchorFirst_ = 0;
    std::int64_t anchorCount_ = 0;
    std::int64_t deviceBuffer_ = 0;
    std::int64_t extraLatency_ = 0;
    std::int64_t lastHeard_ = -1;

    bool jumpPending_ = false;
    std::int64_t jumpAt_ = 0;
    std::uint32_t jumpWord_ = 0;
};

}  // namespace platform
