/*
 * Measures wall time from construction with the platform counter and turns it into a progress line
 * on standard error. Frame draws only after 2 s and at most every 0.25 s, and Finish closes the
 * line and prints a summary. For example, at position 100 after 4 s with the end at 500, the rate
 * is 25 rows/s and the time left is 16 s.
 */
#include "driver/Progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"

namespace {
// The line appears only for renders longer than this, and is redrawn this often.
constexpr double kQuietSeconds = 2.0;
constexpr double kRedrawSeconds = 0.25;
}  // namespace

wProgress::wProgress(bool shown, float endPosrow)
    : shown_(shown), end_(endPosrow), start_(platform::CounterNow()) {}

double wProgress::Seconds() const {
    return static_cast<double>(platform::CounterNow() - start_) / platform::kCounterFrequency;
}

void wProgress::Frame(long frameIndex, float posrow) {
    if (!shown_) return;
    const double t = Seconds();
    // lastDraw_ starts at 0, so the first line appears as soon as 2 s have passed.
    if (t < kQuietSeconds || t - lastDraw_ < kRedrawSeconds) return;
    lastDraw_ = t;
    const double fps = (frameIndex + 1) / t;
    const double rate = posrow > 0 ? posrow / t : 0.0;  // rows of music per second
    const double left = rate > 0 ? std::max(0.0, (end_ - posrow) / rate) : 0.0;
    std::fprintf(stderr, "\r  position %7.1f / %.0f   frame %ld   %6.0f frames/s   %4.0f s left ",
                 posrow, end_, frameIndex + 1, fps, left);
    std::fflush(stderr);
    drawn_ = true;
}

void wProgress::Finish(long frames) {
    const double t = Seconds();
    // The line feed keeps the summary from overwriting the last progress line, which was rewritten
    // in place with a carriage return.
    if (drawn_) std::fputc('\n', stderr);
    if (shown_ && t >= kQuietSeconds) {
        std::fprintf(stderr, "  %ld frames in %.1f s: %.0f frames/s\n", frames, t,
                     t > 0 ? frames / t : 0.0);
    }
}
