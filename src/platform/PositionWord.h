#pragma once
// The music position word: the order in the low 16 bits, and in the high 16 bits the row
// times 20 plus the twentieths of that row already played. A row lasts `speed` ticks; a
// pattern delay plays more ticks than that, so the twentieths are clamped to 19 and the word
// never reaches the next row before the next row starts.

#include <cstdint>

namespace platform {

inline constexpr int kRowScale = 20;

// Twentieths of a row after `tick` whole ticks of the row and `intoTick` samples of the
// current tick, each tick `tickSamples` long: floor(20 * played / (speed * tickSamples)),
// clamped to 0..19. Speed or length of zero give 0.
inline int RowTwentieths(int tick, std::int64_t intoTick, std::int64_t tickSamples, int speed) {
    if (speed <= 0 || tickSamples <= 0 || tick < 0) return 0;
    if (intoTick < 0) intoTick = 0;
    if (intoTick > tickSamples) intoTick = tickSamples;
    const std::int64_t played = static_cast<std::int64_t>(tick) * tickSamples + intoTick;
    const std::int64_t t = played * kRowScale / (static_cast<std::int64_t>(speed) * tickSamples);
    return t > kRowScale - 1 ? kRowScale - 1 : static_cast<int>(t);
}

inline std::uint32_t MakePositionWord(int order, int row, int twentieths) {
    const std::uint32_t high = static_cast<std::uint32_t>(row * kRowScale + twentieths) & 0xFFFFu;
    return (static_cast<std::uint32_t>(order) & 0xFFFFu) | (high << 16);
}

inline int PositionOrder(std::uint32_t word) { return static_cast<int>(word & 0xFFFFu); }
inline int PositionScaledRow(std::uint32_t word) { return static_cast<int>(word >> 16); }
inline int PositionRow(std::uint32_t word) { return PositionScaledRow(word) / kRowScale; }
inline int PositionTwentieths(std::uint32_t word) { return PositionScaledRow(word) % kRowScale; }

}  // namespace platform
