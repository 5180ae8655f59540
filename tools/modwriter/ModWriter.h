#pragma once
// A small writer of 4-channel ProTracker modules ("M.K."): samples given as signed 8-bit
// data, patterns of 64 rows as notes and effects, an order list. The bytes are a pure
// function of the description, so a module made by code is the same file every time.
//
// Layout written: 20-byte title; 31 sample headers of 30 bytes (22-byte name, length in
// words, finetune nibble, volume 0..64, loop start and loop length in words, all big-endian);
// song length; restart byte 127; 128-byte order table; "M.K."; the patterns (64 rows x 4
// channels x 4 bytes); the sample data one after another.

#include <cstdint>
#include <string>
#include <vector>

namespace modwriter {

inline constexpr int kChannels = 4;
inline constexpr int kRows = 64;
inline constexpr int kMaxSamples = 31;
inline constexpr int kMaxPatterns = 64;
inline constexpr int kMaxOrders = 128;
inline constexpr int kMaxSampleBytes = 131070;  // 65535 words

// ProTracker effect numbers used by code that composes modules.
enum Effect : int {
    kFxNone = 0x0,
    kFxPositionJump = 0xB,
    kFxVolume = 0xC,
    kFxPatternBreak = 0xD,
    kFxExtended = 0xE,  // E6x pattern loop, EEx pattern delay...
    kFxSpeed = 0xF,     // parameter below 0x20: ticks per row; 0x20 and above: tempo (BPM)
};

struct Cell {
    int period = 0;  // Amiga period, 0 for no note
    int sample = 0;  // 1..31, 0 for none
    int effect = 0;  // 0..15
    int param = 0;   // 0..255
};

struct Sample {
    std::string name;
    std::vector<std::int8_t> data;  // even length (odd lengths get one zero byte)
    int volume = 64;
    int finetune = 0;    // -8..7
    int loopStart = 0;   // bytes, even
    int loopLength = 0;  // bytes, even; 0 = no loop
};

struct Pattern {
    Cell cells[kRows][kChannels];
    Cell& At(int row, int channel) { return cells[row][channel]; }
    const Cell& At(int row, int channel) const { return cells[row][channel]; }
};

struct Module {
    std::string title;
    std::vector<Sample> samples;    // sample n of the file is samples[n - 1]
    std::vector<Pattern> patterns;  // pattern index = position in this list
    std::vector<int> orders;        // pattern of each order, 1..128 entries
};

// Amiga period of a note, finetune 0: octave 1..3, semitone 0 (C) .. 11 (B).
int NotePeriod(int octave, int semitone);

// The file's bytes. A description the format cannot hold (too many samples, patterns or
// orders, values out of range) is a fatal error naming it.
std::vector<std::uint8_t> WriteModule(const Module& module);

// Writes the module to path through wAtomicFile, so a failure never leaves a half-written
// module. Failures are fatal.
void SaveModule(const Module& module, const std::string& path);

// Writes bytes to path through wAtomicFile. Fatal on failure.
void SaveBytes(const std::vector<std::uint8_t>& bytes, const std::string& path);

// A short test song: one sample (a decaying square wave), one pattern per order (patterns
// repeat after 64), a note every four rows, a bass note on row 0 of each pattern whose
// volume (effect C) is the pattern number, speed and tempo set on row 0 of order 0.
Module MakeTestModule(int orders, int speed, int tempo);

}  // namespace modwriter
