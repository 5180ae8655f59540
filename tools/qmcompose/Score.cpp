/*
 * Writes notes and effects into a grid of rows and channels; a bar is kRowsPerBar rows (32, since
 * an order is 64 rows of two bars) and a beat is kRowsPerBeat rows. Low-level helpers convert MIDI
 * numbers, clamp volumes and drop rows beyond the grid; the part writers build on them to place
 * drums, bass, pads, arpeggio and lead by bar. Melodies are strings of eight eighth-note tokens
 * per bar, parsed into note events and then written like the other parts. Any write replaces what
 * the cell held, so the caller's order of calls decides overlaps, and chords are chosen by
 * absolute bar number.
 */
#include "Score.h"

#include <cctype>

#include "Samples.h"
#include "shell/Error.h"

namespace qmcompose {
namespace {

using modwriter::xm::Cell;
using modwriter::xm::kNoteOff;
using modwriter::xm::VolumePortamento;
using modwriter::xm::VolumeSet;
namespace fx = modwriter::xm;

// MIDI note number to the module's note number (MIDI 60, middle C, is note 49, C-4).
int XmNote(int midi) { return midi - 11; }

// Panning in the volume column: 0xC0 + 0..15.
int VolumePan(int nibble) { return 0xC0 + nibble; }

// Integer percent, rounded down: Scale(42, 85) is 35.
int Scale(int volume, int percent) { return volume * percent / 100; }

// A note with its instrument and volume; `note` is the module's note number.
void Put(Grid& g, int row, int channel, int instrument, int note, int volume) {
    // Rows outside the grid are skipped, so a part that runs past the end loses those notes
    // without an error.
    if (row < 0 || row >= g.Rows()) return;
    Cell& c = g.At(row, channel);
    c.note = note;
    c.instrument = instrument;
    // Clamped to 0 ... 64, the range of a volume-set value.
    c.volume = VolumeSet(volume < 0 ? 0 : (volume > 64 ? 64 : volume));
}

void Strike(Grid& g, int row, int channel, int instrument, int midi, int volume) {
    Put(g, row, channel, instrument, XmNote(midi), volume);
}

// Drums always play kDrumNote, the note at which their samples sound at the rate they were made.
void Hit(Grid& g, int row, int channel, int instrument, int volume) { Put(g, row, channel, instrument, kDrumNote, volume); }

// No row check here, unlike Put; callers keep rows inside the grid.
void SetEffect(Grid& g, int row, int channel, int effect, int param) {
    Cell& c = g.At(row, channel);
    c.effect = effect;
    c.param = param;
}

// Writes `effect` with a value moving in a straight line from `from` to `to` over the rows
// [row0, row1), on the first row and wherever the value changes.
void Ramp(Grid& g, int channel, int effect, int row0, int row1, int from, int to) {
    // Writing only the rows where the value changes leaves the other effect cells free. Example: 8
    // to 40 over 128 rows steps up by one every four rows.
    int last = -1;
    for (int r = row0; r < row1 && r < g.Rows(); ++r) {
        const int v = from + (to - from) * (r - row0) / (row1 - row0);
        if (v != last) SetEffect(g, r, channel, effect, v);
        last = v;
    }
}

// Root first as a low bass note (33 is A1), then three voices near middle C. Neighbouring chords
// share most voices: Am to F moves only E4 to F4, so the pad's glides stay short.
const Chord kAm{33, {57, 60, 64}};
const Chord kF{29, {57, 60, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kG{31, {55, 59, 62}};
const Chord kEm{28, {55, 59, 64}};

// Indexed by the absolute bar, so with four chords bar 16 plays the first chord whatever bar the
// part starts on.
const Chord& ChordAt(const Progression& p, int bar) { return p[static_cast<size_t>(bar) % p.size()]; }

// Parses a letter, an optional sharp and one octave digit, with middle C as C4: "C4" is (4 + 1) *
// 12 + 0 = 60 and "A#3" is 4 * 12 + 10 = 58. Lower-case letters are accepted; anything else stops
// with an error.
int ParseNote(const std::string& t) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(t.empty() ? '?' : t[0])));
    if (letter < 'A' || letter > 'G') Error("qmcompose: bad note " + t);
    size_t at = 1;
    int semitone = kSemitone[letter - 'A'];
    if (at < t.size() && t[at] == '#') {
        ++semitone;
        ++at;
    }
    // The octave must be exactly one digit and the last character.
    if (at + 1 != t.size() || !std::isdigit(static_cast<unsigned char>(t[at]))) Error("qmcompose: bad note " + t);
    return (t[at] - '0' + 1) * 12 + semitone;
}

// Splits a bar of tokens separated by blanks.
std::vector<std::string> Tokens(const std::string& bar) {
    std::vector<std::string> out;
    std::string word;
    // The appended blank flushes the last word; runs of blanks yield no empty tokens.
    for (char ch : bar + " ") {
        if (ch == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    if (out.size() != 8) Error("qmcompose: a melody bar needs eight 8ths: " + bar);
    return out;
}

struct NoteEvent {
    int row;
    int midi;  // -1: release
};

// Each token is an eighth note, four rows: "." keeps the previous note sounding, "-" releases it,
// "X/Y" plays X and then Y two rows later as two sixteenths. The phrase is read from bar phraseBar
// and wraps around its end.
std::vector<NoteEvent> PhraseEvents(int bar0, int bars, const Phrase& phrase, int phraseBar) {
    std::vector<NoteEvent> events;
    for (int b = 0; b < bars; ++b) {
        const std::vector<std::string> tokens = Tokens(phrase[static_cast<size_t>(phraseBar + b) % phrase.size()]);
        for (int step = 0; step < 8; ++step) {
            const int row = (bar0 + b) * kRowsPerBar + step * 4;
            const std::string& t = tokens[step];
            if (t == ".") continue;
            if (t == "-") {
                events.push_back({row, -1});
                continue;
            }
            const size_t slash = t.find('/');
            if (slash == std::string::npos) {
                events.push_back({row, ParseNote(t)});
            } else {
                events.push_back({row, ParseNote(t.substr(0, slash))});
                events.push_back({row + 2, ParseNote(t.substr(slash + 1))});
            }
        }
    }
    return events;
}

// The note a diatonic third below in A minor (white keys); notes off the scale go a minor third.
int ThirdBelow(int midi) {
    static constexpr bool kInScale[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    int n = midi - 1;
    int steps = 0;
    while (steps < 2) {
        if (kInScale[n % 12]) ++steps;
        if (steps < 2) --n;
    }
    return kInScale[midi % 12] ? n : midi - 3;
}

void PutEvent(Grid& g, int row, int channel, const NoteEvent& e, int volume) {
    if (row >= g.Rows()) return;
    // A release writes only the note-off and leaves the cell's instrument and volume as they are.
    if (e.midi < 0) {
        g.At(row, channel).note = kNoteOff;
    } else {
        Strike(g, row, channel, kLead, e.midi, volume);
    }
}

}  // namespace

const Progression& ProgressionA() {
    static const Progression p{kAm, kF, kC, kG};
    return p;
}
const Progression& ProgressionB() {
    static const Progression p{kF, kG, kEm, kAm};
    return p;
}
const Chord& FinalChord() { return kAm; }

const Phrase& MelodyA() {
    static const Phrase p{
        "E5 . E5 D5 E5 . G5 .", "A5 . G5 . F5 . E5 .", "E5 . . D5 C5 . D5 .", "D5 . . . B4 . - .",
        "E5 . E5 D5 E5 . A5 .", "C6 . A5 . G5 . A5 .", "G5 . E5 . D5 . C5 .", "D5 . . . . . - .",
    };
    return p;
}

const Phrase& MelodyAVariation() {
    static const Phrase p{
        "E5 . E5 D5 E5 A5 G5 E5", "A5 . G5 A5 C6 . A5 .", "G5 . E5 G5 C6 . B5 A5", "B5 . . . G5 . D5 .",
        "E5 . E5 D5 E5 A5 B5 C6", "C6 . . A5 C6 . F5 .", "E6 . D6 C6 G5 . E5 .", "D5 . . . B4/C5 D5 - .",
    };
    return p;
}

const Phrase& MelodyB() {
    static const Phrase p{
        "A5 . . G5 A5 . C6 .", "B5 . . A5 G5 . D5 .", "E5 . G5 . B5 . A5 G5", "A5 . . . . . E5 .",
        "F5 . . E5 F5 . A5 .", "G5 . . F5 G5 . B5 .", "B5 . . A5 G5 . E5 .", "A5 . . . . . - .",
    };
    return p;
}

void Drums(Grid& g, int bar0, int bars, const DrumStyle& s) {
    // Scales a level by s.volume out of 64: with volume 30, vol(42) is 42 * 30 / 64 = 19.
    auto vol = [&](int v) { return v * s.volume / 64; };
    for (int b = bar0; b < bar0 + bars; ++b) {
        const int base = b * kRowsPerBar;
        for (int beat = 0; beat < 4; ++beat) {
            const int row = base + beat * kRowsPerBeat;
            if (s.kick) Hit(g, row, kChKick, kKick, vol(64));
            // The snare plays on the second and fourth beats.
            if (s.snare && (beat & 1)) Hit(g, row, kChSnare, kSnare, vol(60));
            if (s.hats == 1) {
                if (s.openHats) Hit(g, row + 4, kChHat, kOpenHat, vol(36));
                else Hit(g, row + 4, kChHat, kClosedHat, vol(42));
            } else if (s.hats == 2) {
                // Accent levels of the four sixteenths of a beat, at rows 0, 2, 4 and 6.
                static constexpr int kSixteenths[4] = {26, 17, 44, 20};
                for (int i = 0; i < 4; ++i) {
                    // With open hats the third sixteenth becomes an open hat and the fourth is
                    // left out, so the open hat rings into the next beat.
                    if (s.openHats && i == 2) Hit(g, row + 4, kChHat, kOpenHat, vol(34));
                    else if (!(s.openHats && i == 3)) Hit(g, row + i * 2, kChHat, kClosedHat, vol(kSixteenths[i]));
                }
            }
        }
    }
}

void SnareRoll(Grid& g, int bar, int volume) {
    const int base = bar * kRowsPerBar;
    // Every other row over the first half bar, then every row; the level climbs from 20/64 of
    // volume at row 0 to 62/64 at row 31.
    for (int r = 0; r < kRowsPerBar; r += (r < 16 ? 2 : 1)) {
        Hit(g, base + r, kChSnare, kSnare, volume * (20 + 44 * r / kRowsPerBar) / 64);
    }
}

void DrumFill(Grid& g, int bar) {
    // Four snares on rows 24, 26, 28 and 30 of the bar, at 36, 43, 50 and 57.
    const int base = bar * kRowsPerBar + 24;
    for (int i = 0; i < 4; ++i) Hit(g, base + i * 2, kChSnare, kSnare, 36 + i * 7);
}

void KickDrop(Grid& g, int bar) {
    // Clears whole cells, so any kick effect on those rows goes too.
    for (int r = kRowsPerBar / 2; r < kRowsPerBar; ++r) g.At(bar * kRowsPerBar + r, kChKick) = Cell{};
}

// The crash sits in the note and volume columns of kChPerc; GlobalVolume uses the effect column of
// the same channel.
void Crash(Grid& g, int bar, int volume) { Hit(g, bar * kRowsPerBar, kChPerc, kCrash, volume); }

void Bass(Grid& g, int bar0, int bars, const Progression& p, BassStyle style, int volume) {
    for (int b = bar0; b < bar0 + bars; ++b) {
        const int root = ChordAt(p, b).root;
        const int base = b * kRowsPerBar;
        // Roots: one root per beat. Otherwise eighths alternate root and the octave above at 85%,
        // and the walk turns the last eighth into the fifth (root + 7).
        if (style == BassStyle::kRoots) {
            for (int beat = 0; beat < 4; ++beat) Strike(g, base + beat * 8, kChBass, kBass, root, volume);
            continue;
        }
        for (int step = 0; step < 8; ++step) {
            int note = (step & 1) ? root + 12 : root;
            int v = (step & 1) ? Scale(volume, 85) : volume;
            if (style == BassStyle::kOctavesWalk && step == 7) note = root + 7;
            Strike(g, base + step * 4, kChBass, kBass, note, v);
        }
    }
}

void BassNote(Grid& g, int bar, int midi, int volume) { Strike(g, bar * kRowsPerBar, kChBass, kBass, midi, volume); }

// Three voices on three consecutive channels from sound.channel. Only the first bar of a struck
// call starts notes; every other bar changes the note with a volume-column portamento, so the
// voices glide on from notes already playing, struck either earlier in the call or by an earlier
// call. The loudness is written separately as volume effects, either a plain ramp or pumped within
// each beat.
void Pad(Grid& g, int bar0, int bars, const Progression& p, bool strike, int from, int to, bool pump,
         PadSound sound) {
    static constexpr int kPan[3] = {4, 8, 12};
    for (int b = bar0; b < bar0 + bars; ++b) {
        const Chord& c = ChordAt(p, b);
        for (int v = 0; v < 3; ++v) {
            const int row = b * kRowsPerBar;
            if (strike && b == bar0) {
                Strike(g, row, sound.channel + v, sound.instrument, c.voices[v], 64);
                // Panning in the volume column (left, centre, right) replaces the volume Strike
                // just set there; the level comes from the effect column.
                g.At(row, sound.channel + v).volume = VolumePan(kPan[v]);
            } else {
                // The voice glides to its new note at about a semitone per tick.
                Cell& cell = g.At(row, sound.channel + v);
                cell.note = XmNote(c.voices[v]);
                cell.volume = VolumePortamento(1);
            }
        }
    }
    const int row0 = bar0 * kRowsPerBar, row1 = (bar0 + bars) * kRowsPerBar;
    for (int v = 0; v < 3; ++v) {
        if (!pump) {
            Ramp(g, sound.channel + v, fx::kFxVolume, row0, row1, from, to);
            continue;
        }
        // Percent of the volume on each row of a beat.
        static constexpr int kPump[kRowsPerBeat] = {45, 62, 78, 90, 100, 100, 100, 100};
        int last = -1;
        for (int r = row0; r < row1; ++r) {
            // Ramped level times the pump percent for the row's place in its beat. With from = to
            // = 38 the beat runs 17, 23, 29, 34, then 38 for four rows.
            const int level = (from + (to - from) * (r - row0) / (row1 - row0)) * kPump[r % kRowsPerBeat] / 100;
            if (level != last) SetEffect(g, r, sound.channel + v, fx::kFxVolume, level);
            last = level;
        }
    }
}

void PadChord(Grid& g, int bar, const Chord& c, int volume) {
    static constexpr int kPan[3] = {4, 8, 12};
    const int row = bar * kRowsPerBar;
    for (int v = 0; v < 3; ++v) {
        Strike(g, row, kChPad1 + v, kPad, c.voices[v], 64);
        g.At(row, kChPad1 + v).volume = VolumePan(kPan[v]);
        // Unlike Pad, the level is set once and holds until another volume effect.
        SetEffect(g, row, kChPad1 + v, fx::kFxVolume, volume);
    }
}

void Arp(Grid& g, int bar0, int bars, const Progression& p, int from, int to, bool echo) {
    for (int b = bar0; b < bar0 + bars; ++b) {
        const Chord& c = ChordAt(p, b);
        // The three voices an octave up, then the lowest voice two octaves up, cycled every four
        // sixteenths.
        const int tones[4] = {c.voices[0] + 12, c.voices[1] + 12, c.voices[2] + 12, c.voices[0] + 24};
        for (int step = 0; step < 16; ++step) {
            const int row = b * kRowsPerBar + step * 2;
            // The level runs from `from` to `to` across the whole call: from 28 to 18 over four
            // bars is 23 halfway through.
            const int level = from + (to - from) * (row - bar0 * kRowsPerBar) / (bars * kRowsPerBar);
            // The first note of each group of four is the accent; the other three play at 75%.
            const int v = (step & 3) == 0 ? level : Scale(level, 75);
            const int note = tones[step & 3];
            Strike(g, row, kChArp, kPluck, note, v);
            SetEffect(g, row, kChArp, fx::kFxPanning, 0x58);
            // Cut off at the part's end so the echo never writes into the next section's cells.
            if (echo && row + 6 < (bar0 + bars) * kRowsPerBar) {  // the echo stays within the part
                Strike(g, row + 6, kChArpEcho, kPluck, note, Scale(v, 40));
                SetEffect(g, row + 6, kChArpEcho, fx::kFxPanning, 0xB0);
            }
        }
    }
}

void Lead(Grid& g, int bar0, int bars, const Phrase& phrase, int phraseBar, int volume, LeadCompanion companion) {
    for (const NoteEvent& e : PhraseEvents(bar0, bars, phrase, phraseBar)) {
        PutEvent(g, e.row, kChLead, e, volume);
        if (companion == LeadCompanion::kEcho) {
            const int row = e.row + 6;
            // The echo is written only where its channel is still empty at that row.
            if (row < (bar0 + bars) * kRowsPerBar && g.At(row, kChLeadEcho).Empty()) {
                PutEvent(g, row, kChLeadEcho, e, Scale(volume, 40));
                if (e.midi >= 0) SetEffect(g, row, kChLeadEcho, fx::kFxPanning, 0xC8);
            }
        } else if (companion == LeadCompanion::kHarmony) {
            // The harmony shares the echo channel at the note's own row, a third below, at 55% and
            // panned left.
            const NoteEvent third{e.row, e.midi < 0 ? -1 : ThirdBelow(e.midi)};
            PutEvent(g, e.row, kChLeadEcho, third, Scale(volume, 55));
            if (e.midi >= 0) SetEffect(g, e.row, kChLeadEcho, fx::kFxPanning, 0x50);
        }
    }
}

void Release(Grid& g, int bar, std::initializer_list<int> channels) {
    const int row = bar * kRowsPerBar;
    if (row >= g.Rows()) return;
    for (int ch : channels) {
        Cell& c = g.At(row, ch);
        // Only a row with no note gets the note-off, so a note already written there still plays.
        if (!c.note) c.note = kNoteOff;
    }
}

void GlobalVolume(Grid& g, int bar0, int bars, int from, int to) {
    // The ramp goes in kChPerc's effect column, so only one effect can sit on a row there.
    Ramp(g, kChPerc, fx::kFxGlobalVolume, bar0 * kRowsPerBar, (bar0 + bars) * kRowsPerBar, from, to);
}

}  // namespace qmcompose
