/*
 * Turns a Module description into the bytes of an XM file in memory. WriteModule first runs Check
 * over the whole description, so any value the format cannot hold stops with an error before any
 * byte is produced. It then appends the song header, the 256-entry order table, every pattern and
 * every instrument, in that order. All the Put helpers append to one growing vector,
 * little-endian, and the Check helpers hold each value to the range its byte field can store.
 */
#include "modwriter/XmWriter.h"

#include <string>

#include "modwriter/ModWriter.h"
#include "shell/Error.h"

namespace modwriter::xm {
namespace {

// 4 bytes for the size field itself, eight 16-bit fields from song length to tempo, and the
// 256-byte order table: 4 + 16 + 256 = 276.
constexpr int kHeaderSize = 276;            // from the header-size field to the patterns
// Counted from the size field: 29 bytes up to the sample count, 4 for the sample-header size, a
// 96-byte note map, two 48-byte envelopes, 10 bytes of envelope counts, points and types, 4 of
// vibrato and 2 of fade-out make 241, and PutInstrument pads 22 reserved zeros.
constexpr int kInstrumentHeaderSize = 263;  // with one sample
constexpr int kSampleHeaderSize = 40;

[[noreturn]] void Invalid(const std::string& what) { Error("XM writer: " + what); }

// Only the low 8 bits survive, so a negative value is stored as two's complement: finetune -16
// becomes 0xF0.
void Put8(std::vector<std::uint8_t>& out, int v) { out.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
void Put16(std::vector<std::uint8_t>& out, int v) {
    Put8(out, v);
    Put8(out, v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}
// Writes exactly size bytes, cutting longer text and padding shorter text with zeros, so "Song" in
// a 20-byte field becomes four letters and 16 zeros.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) Put8(out, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}
void PutZeros(std::vector<std::uint8_t>& out, size_t count) { out.insert(out.end(), count, 0); }

void CheckRange(int v, int lo, int hi, const std::string& what) {
    if (v < lo || v > hi) Invalid(what + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

void CheckCell(const Cell& c, int instruments) {
    // Note 0 is an empty note column, and 97 (kNoteOff) is the only value allowed above 96.
    if (c.note < 0 || (c.note > 96 && c.note != kNoteOff)) Invalid("note outside 1..96");
    // The upper bound is the instrument count, because cell instrument numbers start at 1 and 0
    // means none.
    CheckRange(c.instrument, 0, instruments, "cell instrument");
    CheckRange(c.volume, 0, 0xFF, "volume column");
    // 0 marks an empty volume column; besides 0, only bytes from 0x10 upward pass.
    if (c.volume && c.volume < 0x10) Invalid("volume column byte below 0x10");
    CheckRange(c.effect, 0, 35, "effect");
    CheckRange(c.param, 0, 255, "effect parameter");
}

void CheckInstrument(const Instrument& in, int index) {
    const std::string name = "instrument " + std::to_string(index);
    // Samples are 16-bit, so the stored byte length is twice the point count; this limit keeps
    // that length, and the loop values, within 32 bits.
    if (in.data.size() > 0x3FFFFFFFu) Invalid(name + " sample too long");
    CheckRange(in.volume, 0, 64, name + " volume");
    CheckRange(in.finetune, -128, 127, name + " finetune");
    CheckRange(in.relativeNote, -96, 95, name + " relative note");
    CheckRange(in.panning, 0, 255, name + " panning");
    CheckRange(in.fadeout, 0, 4095, name + " fade-out");
    CheckRange(in.vibratoType, 0, 3, name + " vibrato type");
    CheckRange(in.vibratoSweep, 0, 255, name + " vibrato sweep");
    CheckRange(in.vibratoDepth, 0, 15, name + " vibrato depth");
    CheckRange(in.vibratoRate, 0, 63, name + " vibrato rate");
    if (in.loopLength) {
        if (in.loopStart < 0 || in.loopLength < 1 ||
            static_cast<size_t>(in.loopStart) + in.loopLength > in.data.size()) {
            Invalid(name + " loop outside the sample");
        }
    }
    const Envelope& e = in.volumeEnvelope;
    if (e.points.size() > static_cast<size_t>(kMaxEnvelopePoints)) Invalid(name + " envelope over 12 points");
    for (size_t i = 0; i < e.points.size(); ++i) {
        CheckRange(e.points[i].value, 0, 64, name + " envelope value");
        CheckRange(e.points[i].tick, 0, 0xFFFF, name + " envelope tick");
        if (i > 0 && e.points[i].tick <= e.points[i - 1].tick) Invalid(name + " envelope ticks not increasing");
    }
    if (e.sustain >= static_cast<int>(e.points.size())) Invalid(name + " envelope sustain past the points");
}

void Check(const Module& m) {
    CheckRange(m.channels, 1, kMaxChannels, "channel count");
    CheckRange(m.speed, 1, 31, "speed");
    CheckRange(m.tempo, 32, 255, "tempo");
    CheckRange(static_cast<int>(m.instruments.size()), 1, kMaxInstruments, "instrument count");
    CheckRange(static_cast<int>(m.patterns.size()), 1, kMaxPatterns, "pattern count");
    CheckRange(static_cast<int>(m.orders.size()), 1, kMaxOrders, "order count");
    CheckRange(m.restart, 0, static_cast<int>(m.orders.size()) - 1, "restart order");
    for (int o : m.orders) CheckRange(o, 0, static_cast<int>(m.patterns.size()) - 1, "order's pattern");
    for (const Pattern& p : m.patterns) {
        CheckRange(p.rows, 1, kMaxRows, "pattern rows");
        // Each pattern must hold exactly channels cells per row: a 64-row pattern in an 8-channel
        // module needs 512 cells.
        if (p.channels != m.channels || p.cells.size() != static_cast<size_t>(p.rows) * p.channels) {
            Invalid("pattern not sized for the module's channels");
        }
        for (const Cell& c : p.cells) CheckCell(c, static_cast<int>(m.instruments.size()));
    }
    for (size_t i = 0; i < m.instruments.size(); ++i) CheckInstrument(m.instruments[i], static_cast<int>(i + 1));
}

// A cell is packed as a flag byte (0x80 | which fields follow) and the fields present, except
// that a cell with every field present is written as its five plain bytes.
void PutCell(std::vector<std::uint8_t>& out, const Cell& c) {
    // Bit 0 note, bit 1 instrument, bit 2 volume, bit 3 effect, bit 4 parameter. A field whose
    // value is 0 is left out, so an empty cell becomes the single byte 0x80.
    const int flags = (c.note ? 1 : 0) | (c.instrument ? 2 : 0) | (c.volume ? 4 : 0) | (c.effect ? 8 : 0) |
                      (c.param ? 16 : 0);
    // With all five fields present the plain five bytes are one shorter than flag plus fields, and
    // the leading note (1..97) has its top bit clear.
    if (flags != 31) Put8(out, 0x80 | flags);
    if (c.note) Put8(out, c.note);
    if (c.instrument) Put8(out, c.instrument);
    if (c.volume) Put8(out, c.volume);
    if (c.effect) Put8(out, c.effect);
    if (c.param) Put8(out, c.param);
}

void PutPattern(std::vector<std::uint8_t>& out, const Pattern& p) {
    std::vector<std::uint8_t> packed;
    for (const Cell& c : p.cells) PutCell(packed, c);
    if (packed.size() > 0xFFFF) Invalid("packed pattern over 65535 bytes");
    // Header length, counting this field: 4 + 1 + 2 + 2 = 9 bytes.
    Put32(out, 9);
    Put8(out, 0);  // packing type
    Put16(out, p.rows);
    Put16(out, static_cast<int>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

void PutEnvelope(std::vector<std::uint8_t>& out, const Envelope& e) {
    // Always 12 points (48 bytes), whatever the envelope holds; unused points are zeros.
    for (int i = 0; i < kMaxEnvelopePoints; ++i) {
        const bool used = static_cast<size_t>(i) < e.points.size();
        Put16(out, used ? e.points[i].tick : 0);
        Put16(out, used ? e.points[i].value : 0);
    }
}

void PutInstrument(std::vector<std::uint8_t>& out, const Instrument& in) {
    const size_t start = out.size();
    Put32(out, kInstrumentHeaderSize);
    PutText(out, in.name, 22);
    Put8(out, 0);   // type
    Put16(out, 1);  // one sample
    Put32(out, kSampleHeaderSize);
    PutZeros(out, 96);  // every note plays sample 0
    const Envelope& vol = in.volumeEnvelope;
    PutEnvelope(out, vol);
    PutEnvelope(out, Envelope{});  // panning envelope: off
    Put8(out, static_cast<int>(vol.points.size()));
    Put8(out, 0);
    Put8(out, vol.sustain >= 0 ? vol.sustain : 0);
    Put8(out, 0);  // volume loop start
    Put8(out, 0);  // volume loop end
    PutZeros(out, 3);  // panning sustain and loop
    // Bit 0 is set when the envelope has points, bit 1 when it also has a sustain point; 4 points
    // with sustain 2 give 3.
    Put8(out, (vol.points.empty() ? 0 : 1) | (vol.sustain >= 0 && !vol.points.empty() ? 2 : 0));
    Put8(out, 0);  // panning envelope type
    Put8(out, in.vibratoType);
    Put8(out, in.vibratoSweep);
    Put8(out, in.vibratoDepth);
    Put8(out, in.vibratoRate);
    Put16(out, in.fadeout);
    PutZeros(out, kInstrumentHeaderSize - (out.size() - start));  // reserved

    // Lengths and loop positions are stored in bytes, twice the point counts: a 1000-point sample
    // is 2000 bytes.
    const std::uint32_t bytes = static_cast<std::uint32_t>(in.data.size() * 2);
    Put32(out, bytes);
    Put32(out, in.loopLength ? static_cast<std::uint32_t>(in.loopStart) * 2 : 0);
    Put32(out, in.loopLength ? static_cast<std::uint32_t>(in.loopLength) * 2 : 0);
    Put8(out, in.volume);
    Put8(out, in.finetune);
    Put8(out, (in.loopLength ? 1 : 0) | 0x10);  // forward loop, 16-bit
    Put8(out, in.panning);
    Put8(out, in.relativeNote);
    Put8(out, 0);
    PutText(out, in.name, 22);
    // 16-bit data, each value stored as its difference from the previous one.
    int previous = 0;
    for (std::int16_t v : in.data) {
        // The difference wraps modulo 65536, which a reader summing with 16-bit overflow undoes.
        // For example, 32767 followed by -32768 gives -65535, stored as 1, and 32767 + 1 wraps
        // back to -32768.
        Put16(out, (v - previous) & 0xFFFF);
        previous = v;
    }
}

}  // namespace

std::vector<std::uint8_t> WriteModule(const Module& m) {
    Check(m);
    std::vector<std::uint8_t> out;
    PutText(out, "Extended Module: ", 17);
    PutText(out, m.title, 20);
    Put8(out, 0x1A);
    PutText(out, "quillmarsh", 20);
    Put16(out, 0x0104);
    Put32(out, kHeaderSize);
    Put16(out, static_cast<int>(m.orders.size()));
    Put16(out, m.restart);
    Put16(out, m.channels);
    Put16(out, static_cast<int>(m.patterns.size()));
    Put16(out, static_cast<int>(m.instruments.size()));
    Put16(out, 1);  // linear frequency table
    Put16(out, m.speed);
    Put16(out, m.tempo);
    for (int i = 0; i < kMaxOrders; ++i) Put8(out, static_cast<size_t>(i) < m.orders.size() ? m.orders[i] : 0);
    for (const Pattern& p : m.patterns) PutPattern(out, p);
    for (const Instrument& in : m.instruments) PutInstrument(out, in);
    return out;
}

void SaveModule(const Module& module, const std::string& path) { SaveBytes(WriteModule(module), path); }

}  // namespace modwriter::xm
