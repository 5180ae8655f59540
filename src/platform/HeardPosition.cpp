#include "platform/HeardPosition.h"

#include <algorithm>

#include "platform/PositionWord.h"

namespace platform {

HeardPosition::HeardPosition(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}

void HeardPosition::Reset() {
    first_ = 0;
    count_ = 0;
    anchored_ = false;
    anchorNs_ = anchorFirst_ = anchorCount_ = 0;
    lastHeard_ = -1;
    jumpPending_ = false;
    jumpAt_ = 0;
    jumpWord_ = 0;
}

void HeardPosition::AddTick(const TickStamp& stamp) {
    if (count_ == kCapacity) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    ring_[(first_ + count_) % kCapacity] = stamp;
    ++count_;
}

void HeardPosition::MarkEnd(std::int64_t at, int orderCount) {
    TickStamp end;
    end.start = at;
    end.order = orderCount;
    AddTick(end);
}

void HeardPosition::Jump(int order, std::int64_t at) {
    while (count_ > 0 && Stamp(count_ - 1).start >= at) --count_;
    jumpPending_ = true;
    jumpAt_ = at;
    jumpWord_ = MakePositionWord(order, 0, 0);
}

void HeardPosition::OnDeviceRequest(std::int64_t nowNs, std::int64_t first, std::int64_t count) {
    anchored_ = true;
    anchorNs_ = nowNs;
    anchorFirst_ = first;
    anchorCount_ = count;
}

std::int64_t HeardPosition::HeardSample(std::int64_t nowNs) {
    if (!anchored_) return lastHeard_;
    const std::int64_t elapsedNs = std::max<std::int64_t>(0, nowNs - anchorNs_);
    // Between two requests the device plays at most the samples of one request; if the next
    // request is late, the heard position waits for it instead of running ahead.
    const std::int64_t played = std::min(elapsedNs * rate_ / 1000000000, anchorCount_);
    std::int64_t heard = anchorFirst_ - deviceBuffer_ + played - extraLatency_;
    if (heard < 0) heard = -1;
    lastHeard_ = std::max(lastHeard_, heard);
    return lastHeard_;
}

// Index of the last stamp starting at or before sample (0 when sample precedes them all).
int HeardPosition::FindStamp(std::int64_t sample) const {
    int lo = 0, hi = count_ - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (Stamp(mid).start <= sample) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

std::uint32_t HeardPosition::WordAt(std::int64_t sample) const {
    if (jumpPending_ && sample < jumpAt_) return jumpWord_;
    if (count_ == 0 || sample < 0) return jumpPending_ ? jumpWord_ : 0u;
    const TickStamp& s = Stamp(FindStamp(sample));
    const std::int64_t into = sample - s.start;  // clamped by RowTwentieths
    return MakePositionWord(s.order, s.row, RowTwentieths(s.tick, into, s.length, s.speed));
}

}  // namespace platform
