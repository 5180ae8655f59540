#pragma once
// A small writer of FastTracker 2 extended modules (XM, version 1.04) for songs made by code:
// up to 32 channels, instruments of one signed 16-bit sample each with a volume envelope,
// fade-out and auto-vibrato, patterns packed the usual way, linear frequency table. Like the
// ProTracker writer, the bytes are a pure function of the description.
//
// Layout written (all little-endian): "Extended Module: ", 20-byte title, 0x1A, 20-byte
// tracker name, version 0x0104, header size 276, song length, restart, channels, patterns,
// instruments, flags (1 = linear frequencies), speed, tempo, 256-byte order table; each pattern
// as a 9-byte header and packed cells; each instrument as a 263-byte header, a 40-byte sample
// header and the sample's delta-coded data.

#include <cstdint>
#include <string>
#include <vector>

namespace modwriter::xm {

inline constexpr int kMaxChannels = 32;
inline constexpr int kMaxInstruments = 128;
inline constexpr int kMaxPatterns = 256;
inline constexpr int kMaxOrders = 256;
inline constexpr int kMaxRows = 256;
inline constexpr int kMaxEnvelopePoints = 12;

inline constexpr int kNoteOff = 97;  // key off: releases the envelope, starts the fade-out
// Note numbers: 1 = C-0 .. 96 = B-7; 49 = C-4, which plays a sample of relative note 0 and
// finetune 0 at 8363 Hz.
inline constexpr int kNoteC4 = 49;

// Volume column bytes.
inline constexpr int VolumeSet(int v) { return 0x10 + v; }       // v in 0..64
inline constexpr int VolumePortamento(int speed) { return 0xF0 + speed; }  // speed 0..15

// Effect numbers (the effect column).
enum Effect : int {
    kFxArpeggio = 0x0,
    kFxPortamento = 0x3,   // tone portamento towards the cell's note
    kFxVibrato = 0x4,
    kFxVolumeSlide = 0xA,  // x0 up, 0y down, per tick after the first
    kFxPanning = 0x8,
    kFxVolume = 0xC,
    kFxExtended = 0xE,
    kFxSpeed = 0xF,
    kFxGlobalVolume = 0x10,       // G
    kFxGlobalVolumeSlide = 0x11,  // H
    kFxKeyOff = 0x14,             // K
};

struct Cell {
    int note = 0;        // 0 none, 1..96, kNoteOff
    int instrument = 0;  // 0 none, 1..128
    int volume = 0;      // volume column byte, 0 none
    int effect = 0;      // 0..35
    int param = 0;       // 0..255
    bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct Pattern {
    int rows = 64;
    int channels = 0;
    std::vector<Cell> cells;  // rows x channels, row-major

    Pattern() = default;
    Pattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount), cells(static_cast<size_t>(rowCount) * channelCount) {}
    Cell& At(int row, int channel) { return cells[static_cast<size_t>(row) * channels + channel]; }
    const Cell& At(int row, int channel) const { return cells[static_cast<size_t>(row) * channels + channel]; }
};

struct EnvelopePoint {
    int tick = 0;   // 0..65535, increasing
    int value = 0;  // 0..64
};

struct Envelope {
    std::vector<EnvelopePoint> points;  // empty: envelope off
    int sustain = -1;                   // point index held until key off, -1 none
};

struct Instrument {
    std::string name;
    std::vector<std::int16_t> data;  // one signed 16-bit sample
    int volume = 64;                 // 0..64
    int finetune = 0;                // -128..127, 1/128 semitone
    int relativeNote = 0;            // -96..95 semitones
    int panning = 128;               // 0..255
    int loopStart = 0;               // in sample points
    int loopLength = 0;              // in sample points, 0 = no loop (forward loop otherwise)
    Envelope volumeEnvelope;
    int fadeout = 0;                 // 0..4095, volume lost per tick after key off (of 32768)
    int vibratoType = 0;             // 0 sine, 1 square, 2 ramp down, 3 ramp up
    int vibratoSweep = 0;            // 0..255 ticks to reach full depth
    int vibratoDepth = 0;            // 0..15
    int vibratoRate = 0;             // 0..63
};

struct Module {
    std::string title;
    int channels = 8;  // 1..32
    int speed = 6;     // ticks per row, 1..31
    int tempo = 125;   // BPM, 32..255
    int restart = 0;   // order the song loops to
    std::vector<Instrument> instruments;  // instrument n of the file is instruments[n - 1]
    std::vector<Pattern> patterns;
    std::vector<int> orders;
};

// The file's bytes. A description the format cannot hold is a fatal error naming it.
std::vector<std::uint8_t> WriteModule(const Module& module);

// Writes the module through wAtomicFile. Failures are fatal.
void SaveModule(const Module& module, const std::string& path);

}  // namespace modwriter::xm
