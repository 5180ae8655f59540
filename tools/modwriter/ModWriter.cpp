/*
 * Checks a `Module` description and then writes it as a 4-channel ProTracker module. `WriteModule`
 * validates counts, samples, orders and every cell before writing a single byte, so a fatal
 * `Invalid` never follows partial output. It then appends the title, 31 sample headers, the order
 * table, the signature, the pattern cells and the sample data in that order. `NotePeriod` looks up
 * periods for `MakeTestModule`, which composes a deterministic song, and saving goes through
 * `WriteFileAtomically`.
 */
#include "modwriter/ModWriter.h"

#include <cmath>
#include <string>

#include "shell/AtomicFile.h"
#include "shell/Error.h"

namespace modwriter {
namespace {

// ProTracker periods, finetune 0, C-1 .. B-3.
constexpr int kPeriods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

void PutBigEndian16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Truncates or zero-pads to exactly `size` bytes, leaving no terminator when the text fills the
// field.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
}

[[noreturn]] void Invalid(const std::string& what) { Error("module writer: " + what); }

// Rounds up to an even count: 5 becomes 6, and 6 stays 6.
size_t PaddedLength(const Sample& s) { return (s.data.size() + 1) & ~size_t(1); }

void CheckSample(const Sample& s, int index) {
    const std::string name = "sample " + std::to_string(index);
    // The padded length is compared, so 131069 data bytes pad to 131070 and pass, while 131071 pad
    // to 131072 and fail.
    if (PaddedLength(s) > static_cast<size_t>(kMaxSampleBytes)) Invalid(name + " longer than 131070 bytes");
    if (s.volume < 0 || s.volume > 64) Invalid(name + " volume outside 0..64");
    if (s.finetune < -8 || s.finetune > 7) Invalid(name + " finetune outside -8..7");
    if (s.loopLength != 0) {
        // OR-ing the two values sets the low bit if either one is odd.
        if ((s.loopStart | s.loopLength) & 1) Invalid(name + " loop not on a word boundary");
        // The loop must be at least one word and end within the padded data. With 10 data bytes, a
        // start of 8 and a length of 2 end exactly at 10 and pass.
        if (s.loopStart < 0 || s.loopLength < 2 ||
            static_cast<size_t>(s.loopStart) + s.loopLength > PaddedLength(s)) {
            Invalid(name + " loop outside the sample");
        }
    }
}

void CheckCell(const Cell& c, size_t samples) {
    if (c.period < 0 || c.period > 0xFFF) Invalid("period outside 0..4095");
    // Sample 0 means none, and samples count from 1, so `samples.size()` itself is allowed.
    if (c.sample < 0 || static_cast<size_t>(c.sample) > samples) Invalid("cell names a missing sample");
    if (c.effect < 0 || c.effect > 15) Invalid("effect outside 0..15");
    if (c.param < 0 || c.param > 255) Invalid("effect parameter outside 0..255");
}

void PutSampleHeader(std::vector<std::uint8_t>& out, const Sample* s) {
    if (!s) {
        PutText(out, "", 22);
        PutBigEndian16(out, 0);
        out.push_back(0);
        out.push_back(0);
        PutBigEndian16(out, 0);
        PutBigEndian16(out, 1);  // "no loop" is a loop length of one word
        return;
    }
    PutText(out, s->name, 22);
    PutBigEndian16(out, static_cast<int>(PaddedLength(*s) / 2));
    // Stores the two's-complement nibble: -1 becomes 0xF and -8 becomes 0x8.
    out.push_back(static_cast<std::uint8_t>(s->finetune & 0x0F));
    out.push_back(static_cast<std::uint8_t>(s->volume));
    // Loop start and length are stored in words, and the length is 1 when there is no loop.
    PutBigEndian16(out, s->loopLength ? s->loopStart / 2 : 0);
    PutBigEndian16(out, s->loopLength ? s->loopLength / 2 : 1);
}

void PutCell(std::vector<std::uint8_t>& out, const Cell& c) {
    // The sample number is split across the cell. For sample 17 (0x11) and period 428 (0x1AC),
    // byte 0 is 0x10 | 0x1 = 0x11, byte 1 is 0xAC, and byte 2 starts with 0x10 before the effect
    // nibble.
    out.push_back(static_cast<std::uint8_t>((c.sample & 0xF0) | ((c.period >> 8) & 0x0F)));
    out.push_back(static_cast<std::uint8_t>(c.period & 0xFF));
    out.push_back(static_cast<std::uint8_t>(((c.sample & 0x0F) << 4) | (c.effect & 0x0F)));
    out.push_back(static_cast<std::uint8_t>(c.param));
}

}  // namespace

int NotePeriod(int octave, int semitone) {
    if (octave < 1 || octave > 3 || semitone < 0 || semitone > 11) Invalid("note outside C-1..B-3");
    // Octave 2, semitone 0 gives entry 12, the table's second row.
    return kPeriods[(octave - 1) * 12 + semitone];
}

std::vector<std::uint8_t> WriteModule(const Module& m) {
    // Every check comes before any byte is written.
    if (m.samples.size() > static_cast<size_t>(kMaxSamples)) Invalid("more than 31 samples");
    if (m.patterns.empty() || m.patterns.size() > static_cast<size_t>(kMaxPatterns)) {
        Invalid("pattern count outside 1..64");
    }
    if (m.orders.empty() || m.orders.size() > static_cast<size_t>(kMaxOrders)) Invalid("order count outside 1..128");
    for (size_t i = 0; i < m.samples.size(); ++i) CheckSample(m.samples[i], static_cast<int>(i + 1));
    for (int o : m.orders) {
        if (o < 0 || static_cast<size_t>(o) >= m.patterns.size()) Invalid("order names a missing pattern");
    }
    for (const Pattern& p : m.patterns) {
        for (const auto& row : p.cells) {
            for (const Cell& c : row) CheckCell(c, m.samples.size());
        }
    }

    std::vector<std::uint8_t> out;
    PutText(out, m.title, 20);
    for (int i = 0; i < kMaxSamples; ++i) {
        PutSampleHeader(out, static_cast<size_t>(i) < m.samples.size() ? &m.samples[i] : nullptr);
    }
    // Song length: at most 128 after the checks above, so it fits one byte.
    out.push_back(static_cast<std::uint8_t>(m.orders.size()));
    out.push_back(127);
    // All 128 slots are written, and unused ones are 0.
    for (int i = 0; i < kMaxOrders; ++i) {
        out.push_back(static_cast<size_t>(i) < m.orders.size() ? static_cast<std::uint8_t>(m.orders[i]) : 0);
    }
    PutText(out, "M.K.", 4);
    // Patterns are written in list order, row by row, four cells per row, 1024 bytes each.
    for (const Pattern& p : m.patterns) {
        for (const auto& row : p.cells) {
            for (const Cell& c : row) PutCell(out, c);
        }
    }
    // Data follows in sample order. An odd length gets one zero byte so it matches the word count
    // in its header.
    for (const Sample& s : m.samples) {
        for (std::int8_t b : s.data) out.push_back(static_cast<std::uint8_t>(b));
        if (s.data.size() & 1) out.push_back(0);
    }
    return out;
}

void SaveModule(const Module& module, const std::string& path) { SaveBytes(WriteModule(module), path); }

void SaveBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    std::string why;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size(), why)) Error("cannot write the module: " + why);
}

Module MakeTestModule(int orders, int speed, int tempo) {
    // Speed stops at 31 and tempo starts at 32 because both use effect F and are told apart by
    // their parameter range.
    if (orders < 1 || orders > kMaxOrders) Invalid("test song order count outside 1..128");
    if (speed < 1 || speed > 31) Invalid("test song speed outside 1..31");
    if (tempo < 32 || tempo > 255) Invalid("test song tempo outside 32..255");
    Module m;
    m.title = "qmmod test";
    Sample s;
    s.name = "square";
    // A square wave of period 32 samples whose amplitude decays: integer only, so the bytes
    // do not depend on the floating point of the machine.
    for (int i = 0; i < 4096; ++i) {
        // Falls linearly from 100 at i = 0 to 0 at i = 4095 (100 * 1 / 4096 rounds to 0). The sign
        // flips every 16 samples.
        const int amplitude = 100 * (4096 - i) / 4096;
        s.data.push_back(static_cast<std::int8_t>((i / 16) % 2 ? amplitude : -amplitude));
    }
    m.samples.push_back(s);
    // Only 64 patterns fit, so orders from 64 on reuse pattern o % 64.
    const int patternCount = orders < kMaxPatterns ? orders : kMaxPatterns;
    m.patterns.resize(patternCount);
    static constexpr int kMelody[8] = {0, 4, 7, 12, 7, 4, 2, 5};
    for (int p = 0; p < patternCount; ++p) {
        Pattern& pat = m.patterns[p];
        for (int row = 0; row < kRows; row += 4) {
            // Sixteen notes per pattern run through the eight-step melody twice. Shifting by p
            // starts each pattern on a different step.
            const int step = (row / 4 + p) % 8;
            const int note = kMelody[step];
            Cell& c = pat.At(row, 0);
            // Melody steps run from 0 to 12, so note 12 becomes octave 3, semitone 0, and the rest
            // fall in octave 2.
            c.period = NotePeriod(2 + note / 12, note % 12);
            c.sample = 1;
        }
        pat.At(0, 1).period = NotePeriod(1, p % 12);
        pat.At(0, 1).sample = 1;
        pat.At(0, 1).effect = kFxVolume;
        // `p & 0x3F` gives 0 to 63, which stays within the volume range of 0 to 64.
        pat.At(0, 1).param = p & 0x3F;
    }
    // Speed goes on channel 2 and tempo on channel 3, because each cell holds only one effect.
    m.patterns[0].At(0, 2).effect = kFxSpeed;
    m.patterns[0].At(0, 2).param = speed;
    m.patterns[0].At(0, 3).effect = kFxSpeed;
    m.patterns[0].At(0, 3).param = tempo;
    for (int o = 0; o < orders; ++o) m.orders.push_back(o % kMaxPatterns);
    return m;
}

}  // namespace modwriter
