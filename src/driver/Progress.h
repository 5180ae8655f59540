#pragma once
// The progress line of a long headless render on the terminal: music position, frames per
// second and time left, rewritten in place a few times a second, and a summary at the end.

#include <cstdint>

class wProgress {
public:
    // shown: whether to draw the line at all (standard error is a terminal).
    explicit wProgress(bool shown, float endPosrow);
    void Frame(long frameIndex, float posrow);
    // The summary line (on standard error): frames, wall time, frames per second.
    void Finish(long frames);

private:
    double Seconds() const;

    bool shown_;
    bool drawn_ = false;
    float end_;
    std::uint64_t start_;
    double lastDraw_ = 0.0;
};
