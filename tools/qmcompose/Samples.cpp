#include "Samples.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Synth.h"

namespace qmcompose {
namespace {

using modwriter::xm::Envelope;
using modwriter::xm::Instrument;

constexpr int kPeak = 30000;
constexpr int kPadLength = 32768;  // 128 cycles of the base pitch

int Points(int milliseconds) { return kDrumRate * milliseconds / 1000; }

// Phase step per point, in 1/2^32 of a turn, of a frequency given in 1/256 Hz.
std::uint32_t StepQ8(std::int64_t hzQ8) {
    return static_cast<std::uint32_t>((hzQ8 << 24) / kDrumRate);
}

Instrument Drum(const std::string& name, const std::vector<std::int64_t>& mix, int volume, int panning) {
    Instrument in;
    in.name = name;
    in.data = Normalize(mix, kPeak);
    in.volume = volume;
    in.panning = panning;
    in.relativeNote = 24;
    return in;
}

Instrument Tonal(const std::string& name, const std::vector<std::int64_t>& mix, Envelope envelope, int fadeout) {
    Instrument in;
    in.name = name;
    in.data = Normalize(mix, kPeak);
    in.relativeNote = 36;
    in.finetune = 2;
    in.loopStart = 0;
    in.loopLength = static_cast<int>(in.data.size());
    in.volumeEnvelope = std::move(envelope);
    in.fadeout = fadeout;
    return in;
}

// A sine whose pitch falls from high to low, with a short noise click: a bass drum.
Instrument Kick() {
    const int n = Points(400);
    std::vector<std::int64_t> mix(n);
    Prng noise(0x4b1c);
    Decay pitch(Points(32)), body(Points(170)), click(Points(3));
    std::uint32_t phase = 0;
    for (int i = 0; i < n; ++i) {
        const std::int64_t hzQ8 = 46 * 256 + std::int64_t(130) * 256 * pitch.Step() / 65536;
        phase += StepQ8(hzQ8);
        const int tone = SineQ15(phase >> 16) * 5 / 4;  // driven a little into the clip
        const int shaped = SoftClipQ15(tone) * body.Step() / 65536;
        mix[i] = shaped + noise.Noise() / 5 * click.Step() / 65536;
    }
    FadeTail(mix, Points(60));
    return Drum("kick", mix, 64, 128);
}

// Two short tones and high-passed noise.
Instrument Snare() {
    const int n = Points(300);
    std::vector<std::int64_t> mix(n);
    Prng noise(0x5a4e);
    Decay tone1(Points(50)), tone2(Points(30)), hiss(Points(95));
    std::uint32_t p1 = 0, p2 = 0;
    int low = 0;
    for (int i = 0; i < n; ++i) {
        p1 += StepQ8(186 * 256);
        p2 += StepQ8(334 * 256);
        const int x = noise.Noise();
        low += (x - low) / 4;
        const std::int64_t body = std::int64_t(SineQ15(p1 >> 16)) * 6 * tone1.Step() / 65536 / 10 +
                                  std::int64_t(SineQ15(p2 >> 16)) * 3 * tone2.Step() / 65536 / 10;
        mix[i] = body + std::int64_t(x - low) * 8 * hiss.Step() / 65536 / 10;
    }
    FadeTail(mix, Points(40));
    return Drum("snare", mix, 64, 128);
}

// Six square waves at inharmonic frequencies (the classic drum machine cymbal) and noise,
// high-passed twice: the metal of hats and crash.
std::vector<std::int64_t> Metal(int n, int decayPoints, int fadePoints, std::uint32_t seed, int noisePercent) {
    static constexpr int kHz[6] = {411, 609, 739, 1045, 1080, 1600};
    std::vector<std::int64_t> mix(n);
    std::uint32_t phase[6] = {};
    Prng noise(seed);
    Decay level(decayPoints);
    int low1 = 0, low2 = 0;
    for (int i = 0; i < n; ++i) {
        int metal = 0;
        for (int k = 0; k < 6; ++k) {
            phase[k] += StepQ8(kHz[k] * 256);
            metal += (phase[k] & 0x80000000u) ? 4096 : -4096;
        }
        const int x = metal * (100 - noisePercent) / 100 + noise.Noise() * noisePercent / 100;
        low1 += (x - low1) / 2;
        const int h1 = x - low1;
        low2 += (h1 - low2) / 2;
        mix[i] = std::int64_t(h1 - low2) * level.Step() / 65536;
    }
    FadeTail(mix, fadePoints);
    return mix;
}

Envelope MakeEnvelope(std::initializer_list<modwriter::xm::EnvelopePoint> points, int sustain) {
    Envelope e;
    e.points = points;
    e.sustain = sustain;
    return e;
}

// Single-cycle bass: a saw whose upper harmonics roll off quickly, with a stronger fundamental.
Instrument Bass() {
    std::vector<Partial> p;
    AddSaw(p, 1, 48, 5, 1000);
    p.push_back({1, 1, 700});
    return Tonal("bass", Additive(kPointsPerCycle, p),
                 MakeEnvelope({{0, 64}, {4, 56}, {12, 46}, {40, 36}, {100, 28}, {200, 22}}, -1), 1600);
}

// Three saws a few cents apart (127, 128 and 129 cycles over the loop) with a dark top: the pad.
Instrument Pad() {
    std::vector<Partial> p;
    for (int cycles : {127, 128, 129}) AddSaw(p, cycles, 14, 3, 1000);
    p.push_back({128, 2, 250});
    Instrument in = Tonal("pad", Additive(kPadLength, p),
                          MakeEnvelope({{0, 0}, {8, 34}, {20, 54}, {40, 50}, {75, 0}}, 3), 400);
    return in;
}

// The same three saws with their upper harmonics: mixed in over the dark pad, it sounds
// like a low-pass filter opening.
Instrument BrightPad() {
    std::vector<Partial> p;
    for (int cycles : {127, 128, 129}) AddSaw(p, cycles, 40, 12, 1000);
    return Tonal("bright pad", Additive(kPadLength, p),
                 MakeEnvelope({{0, 0}, {8, 34}, {20, 54}, {40, 50}, {75, 0}}, 3), 400);
}

// A bright square with some saw, decaying fast: the arpeggio.
Instrument Pluck() {
    std::vector<Partial> p;
    AddSquare(p, 1, 31, 6, 1000);
    AddSaw(p, 1, 20, 4, 450);
    return Tonal("pluck", Additive(kPointsPerCycle, p),
                 MakeEnvelope({{0, 64}, {2, 50}, {6, 32}, {12, 18}, {24, 8}, {48, 0}}, -1), 2000);
}

// Two saws a few cents apart and a soft square, held while the key is down, with a delayed
// vibrato: the lead.
Instrument Lead() {
    std::vector<Partial> p;
    AddSaw(p, 128, 24, 8, 1000);
    AddSaw(p, 129, 24, 8, 1000);
    AddSquare(p, 128, 15, 4, 400);
    Instrument in = Tonal("lead", Additive(kPadLength, p),
                          MakeEnvelope({{0, 44}, {2, 64}, {10, 54}, {16, 0}}, 2), 1200);
    in.vibratoType = 0;
    in.vibratoSweep = 40;
    in.vibratoDepth = 3;
    in.vibratoRate = 10;
    return in;
}

}  // namespace

std::vector<Instrument> MakeInstruments() {
    std::vector<Instrument> all;
    all.push_back(Kick());
    all.push_back(Snare());
    all.push_back(Drum("closed hat", Metal(Points(90), Points(22), Points(30), 0x4a7, 45), 64, 150));
    all.push_back(Drum("open hat", Metal(Points(450), Points(130), Points(150), 0x0be7, 45), 64, 150));
    all.push_back(Drum("crash", Metal(Points(1400), Points(460), Points(500), 0xc4a5, 70), 64, 110));
    all.push_back(Bass());
    all.push_back(Pad());
    all.push_back(Pluck());
    all.push_back(Lead());
    all.push_back(BrightPad());
    return all;
}

}  // namespace qmcompose
