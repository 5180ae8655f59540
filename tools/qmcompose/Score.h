#pragma once
// The musical material and the hands that play it: chords and their voicings, the melodies,
// and one writer per part (drums, bass, pad, arpeggio, lead) that puts notes into the song's
// grid of rows. Times are in bars of 32 rows (4 beats of 8 rows; a 16th is 2 rows).

#include <initializer_list>
#include <string>
#include <vector>

#include "Samples.h"
#include "modwriter/XmWriter.h"

namespace qmcompose {

inline constexpr int kRowsPerBar = 32;
inline constexpr int kRowsPerBeat = 8;

// The channels, one part each.
enum Channel : int {
    kChKick,
    kChSnare,
    kChHat,
    kChPerc,  // open hats, crashes, and the global volume
    kChBass,
    kChPad1,
    kChPad2,
    kChPad3,
    kChArp,
    kChArpEcho,   // with the two lead channels, also the bright pad of the break
    kChLead,
    kChLeadEcho,  // the lead's echo or its harmony
    kChannelCount
};

// The whole song as one grid of rows; Arrangement cuts it into 64-row patterns.
class Grid {
public:
    explicit Grid(int bars) : rows_(bars * kRowsPerBar), cells_(static_cast<size_t>(rows_) * kChannelCount) {}
    int Rows() const { return rows_; }
    modwriter::xm::Cell& At(int row, int channel) { return cells_[static_cast<size_t>(row) * kChannelCount + channel]; }
    const modwriter::xm::Cell& At(int row, int channel) const {
        return cells_[static_cast<size_t>(row) * kChannelCount + channel];
    }

private:
    int rows_;
    std::vector<modwriter::xm::Cell> cells_;
};

// A chord: its bass root and the three pad voices, as MIDI note numbers (60 = middle C).
struct Chord {
    int root;
    int voices[3];
};

// Four chords, one per bar, repeated.
using Progression = std::vector<Chord>;
const Progression& ProgressionA();  // Am F C G
const Progression& ProgressionB();  // F G Em Am
const Chord& FinalChord();          // Am

// Eight bars of melody, eight 8th-note tokens a bar: a note ("E5", "C#6"), "." to hold,
// "-" to release, or two 16ths joined by "/" ("B4/C5").
using Phrase = std::vector<std::string>;
const Phrase& MelodyA();
const Phrase& MelodyAVariation();
const Phrase& MelodyB();

struct DrumStyle {
    int kick = 0;        // 0 none, 1 every beat
    bool snare = false;  // beats 2 and 4
    int hats = 0;        // 0 none, 1 off-beat 8ths, 2 16ths
    bool openHats = false;
    int volume = 64;     // scales every drum, 0..64
};

enum class BassStyle { kRoots, kOctaves, kOctavesWalk };
enum class LeadCompanion { kNone, kEcho, kHarmony };

void Drums(Grid& g, int bar0, int bars, const DrumStyle& style);
void SnareRoll(Grid& g, int bar, int volume);  // one bar of a rising roll
void DrumFill(Grid& g, int bar);               // snare 16ths over the last beat of a bar
void KickDrop(Grid& g, int bar);               // no kick over the second half of a bar
void Crash(Grid& g, int bar, int volume);
void Bass(Grid& g, int bar0, int bars, const Progression& p, BassStyle style, int volume);
void BassNote(Grid& g, int bar, int midi, int volume);
// Which three consecutive channels play the pad's voices, with which instrument.
struct PadSound {
    int channel = kChPad1;
    int instrument = kPad;
};
// Pad chords: struck at bar0 when `strike`, else the voices glide from the chord before.
// The volume moves in a straight line from `from` to `to` over the bars; with `pump` it
// also ducks on every beat and comes back before the next, breathing with the kick.
void Pad(Grid& g, int bar0, int bars, const Progression& p, bool strike, int from, int to, bool pump = false,
         PadSound sound = {});
void PadChord(Grid& g, int bar, const Chord& c, int volume);
void Arp(Grid& g, int bar0, int bars, const Progression& p, int from, int to, bool echo);
// `bars` bars of a phrase starting at its bar `phraseBar`.
void Lead(Grid& g, int bar0, int bars, const Phrase& phrase, int phraseBar, int volume, LeadCompanion companion);
void Release(Grid& g, int bar, std::initializer_list<int> channels);
void GlobalVolume(Grid& g, int bar0, int bars, int from, int to);

}  // namespace qmcompose
