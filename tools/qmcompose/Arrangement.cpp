/*
 * Composes the whole song into one grid of rows and channels, then slices it into the module's
 * patterns. Each section writer (Intro, Build, MainA, MainB, Break, Outro) fills its range of bars
 * by calling the score helpers, which overwrite any cell they write, so for a shared row and
 * channel the later call wins. Sections rely on one another: a pad written with no strike glides
 * on from notes an earlier section struck, and Release silences the channels the previous part
 * left sounding. ComposeSong calls the sections in bar order and copies each 64-row slice into a
 * pattern, played once in order.
 */
#include "Arrangement.h"

#include "Samples.h"
#include "Score.h"

namespace qmcompose {
namespace {

// 48 orders give 96 bars.
constexpr int kBars = kOrders * 2;  // an order is 64 rows, two bars

void Intro(Grid& g) {
    // Sets the global volume to full on the first bar; the outro ramps it down later.
    GlobalVolume(g, 0, 1, 64, 64);
    // The pad is struck only here and fades in from 8 to 40; the next call keeps it sounding and
    // only glides its notes.
    Pad(g, 0, 4, ProgressionA(), true, 8, 40);
    Pad(g, 4, 4, ProgressionA(), false, 40, 44);
    // One hat on the off-beat eighth of each beat, quiet at first and louder in the second half of
    // the intro.
    Drums(g, 0, 4, {.hats = 1, .volume = 30});
    Drums(g, 4, 4, {.hats = 1, .volume = 44});
}

void Build(Grid& g) {
    // A crash marks the start of each part it is called on.
    Crash(g, 8, 36);
    Pad(g, 8, 8, ProgressionA(), false, 46, 42, true);
    Drums(g, 8, 4, {.kick = 1, .hats = 1, .volume = 58});
    Drums(g, 12, 4, {.kick = 1, .hats = 2, .volume = 60});
    Bass(g, 8, 4, ProgressionA(), BassStyle::kRoots, 42);
    Bass(g, 12, 4, ProgressionA(), BassStyle::kOctaves, 42);
    Arp(g, 12, 4, ProgressionA(), 12, 30, false);
    // Bar 15 is the last bar before main A starts at bar 16.
    SnareRoll(g, 15, 60);
}

// Eight bars of the full groove on a progression, with the lead over it.
void Groove(Grid& g, int bar0, const Progression& p, bool openHats, BassStyle bass) {
    Crash(g, bar0, 44);
    // Pumped pad: the volume dips at each beat and recovers (see Pad in Score.cpp).
    Pad(g, bar0, 8, p, false, 38, 38, true);
    Drums(g, bar0, 8, {.kick = 1, .snare = true, .hats = 2, .openHats = openHats});
    Bass(g, bar0, 8, p, bass, 42);
    Arp(g, bar0, 8, p, 28, 28, true);
}

// The melody twice: first with `first` beside it, then with `second`.
void MainA(Grid& g, int bar0, const Phrase& melody, LeadCompanion first, LeadCompanion second) {
    Groove(g, bar0, ProgressionA(), false, BassStyle::kOctaves);
    // The second eight bars walk the bass up to the fifth on each bar's last eighth.
    Groove(g, bar0 + 8, ProgressionA(), false, BassStyle::kOctavesWalk);
    Lead(g, bar0, 8, melody, 0, 50, first);
    Lead(g, bar0 + 8, 8, melody, 0, 50, second);
    // The fill sits in the last bar of the sixteen, before the next part.
    DrumFill(g, bar0 + 15);
}

void MainB(Grid& g, int bar0) {
    Groove(g, bar0, ProgressionB(), true, BassStyle::kOctaves);
    Groove(g, bar0 + 8, ProgressionB(), true, BassStyle::kOctavesWalk);
    Lead(g, bar0, 8, MelodyB(), 0, 48, LeadCompanion::kEcho);
    Lead(g, bar0 + 8, 8, MelodyB(), 0, 48, LeadCompanion::kHarmony);
    // The kick falls silent for the second half of the last bar while the fill plays on the snare
    // channel.
    KickDrop(g, bar0 + 15);
    DrumFill(g, bar0 + 15);
}

void Break(Grid& g, int bar0) {
    // Note-offs at the first row end whatever the previous part left sounding on these channels.
    Release(g, bar0, {kChBass, kChLead, kChLeadEcho, kChArp, kChArpEcho});
    // The pad is struck softly and swells while its bright twin fades in over it, then the
    // brightness falls back and the pad swells again under the arpeggio.
    Pad(g, bar0, 4, ProgressionA(), true, 6, 44);
    // The bright pad uses the arpeggio echo channel, which is free while the arpeggio rests for
    // these four bars.
    Pad(g, bar0, 4, ProgressionA(), true, 0, 30, false, {kChArpEcho, kBrightPad});
    // Clears the bright pad off the echo channel before the arpeggio returns; its echoes start six
    // rows in, so this note-off stays.
    Release(g, bar0 + 4, {kChArpEcho, kChLead, kChLeadEcho});
    Pad(g, bar0 + 4, 4, ProgressionA(), false, 30, 52);
    Arp(g, bar0 + 4, 4, ProgressionA(), 8, 30, true);
    Drums(g, bar0 + 6, 2, {.kick = 1, .hats = 1, .volume = 50});
    SnareRoll(g, bar0 + 7, 64);
}

// Called with bar 88, so the final chord at bar 92 falls on order 46 and the fade ends at bar 96.
void Outro(Grid& g, int bar0) {
    Release(g, bar0, {kChLead, kChLeadEcho});
    Crash(g, bar0, 40);
    Pad(g, bar0, 2, ProgressionA(), false, 42, 42, true);
    Pad(g, bar0 + 2, 2, ProgressionA(), false, 38, 38);
    Drums(g, bar0, 2, {.kick = 1, .hats = 2});
    Drums(g, bar0 + 2, 2, {.hats = 2, .volume = 50});
    Bass(g, bar0, 2, ProgressionA(), BassStyle::kOctaves, 46);
    Bass(g, bar0 + 2, 2, ProgressionA(), BassStyle::kRoots, 40);
    // The arpeggio thins from 28 to 18 over the four bars before the last chord.
    Arp(g, bar0, 4, ProgressionA(), 28, 18, true);
    // The last chord: struck on order 46, held while everything fades, released at the end.
    const int last = bar0 + 4;
    PadChord(g, last, FinalChord(), 44);
    BassNote(g, last, FinalChord().root, 44);
    Crash(g, last, 30);
    // The arpeggio stopped at bar 91, so these channels are silenced as the last chord rings.
    Release(g, last, {kChArp, kChArpEcho, kChHat});
    // The volume falls from 64 to 16 over bars 90 to 93, then to 0 over the last two bars, order
    // 47.
    GlobalVolume(g, bar0 + 2, 4, 64, 16);
    GlobalVolume(g, bar0 + 6, 2, 16, 0);
    Release(g, bar0 + 6, {kChBass, kChPad1, kChPad2, kChPad3});
}

}  // namespace

modwriter::xm::Module ComposeSong() {
    Grid g(kBars);
    Intro(g);
    Build(g);
    MainA(g, 16, MelodyA(), LeadCompanion::kNone, LeadCompanion::kEcho);
    MainB(g, 32);
    Break(g, 48);
    MainA(g, 56, MelodyAVariation(), LeadCompanion::kEcho, LeadCompanion::kHarmony);
    MainB(g, 72);
    Outro(g, 88);

    modwriter::xm::Module m;
    m.title = "quillmarsh";
    m.channels = kChannelCount;
    m.speed = kSpeed;
    m.tempo = kTempo;
    m.instruments = MakeInstruments();
    // Each 64-row slice of the grid becomes one pattern, and order n plays pattern n.
    for (int order = 0; order < kOrders; ++order) {
        modwriter::xm::Pattern p(64, kChannelCount);
        for (int row = 0; row < 64; ++row) {
            for (int ch = 0; ch < kChannelCount; ++ch) p.At(row, ch) = g.At(order * 64 + row, ch);
        }
        m.patterns.push_back(std::move(p));
        m.orders.push_back(order);
    }
    return m;
}

}  // namespace qmcompose
