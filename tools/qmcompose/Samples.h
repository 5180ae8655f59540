#pragma once
// The instruments of the song, synthesised in code (see Synth.h): drums from sines with
// falling pitch, noise and 808-style square clusters; tonal instruments from band-limited
// additive waves, one loop each, shaped by volume envelopes.

#include <vector>

#include "modwriter/XmWriter.h"

namespace qmcompose {

// Instrument numbers as the patterns name them (1-based, in the order MakeInstruments gives).
enum InstrumentId : int {
    kKick = 1,
    kSnare,
    kClosedHat,
    kOpenHat,
    kCrash,
    kBass,
    kPad,
    kPluck,
    kLead,
    kBrightPad,
};

// Drums are made at this rate and played at C-4 (note 49), two octaves above the 8363 Hz
// of relative note 0.
inline constexpr int kDrumRate = 33452;
inline constexpr int kDrumNote = 49;

// Tonal instruments hold 256 points per cycle of their base pitch and are tuned (relative
// note 36, finetune 2) so that each note number sounds its own pitch: note 49 is middle C.
inline constexpr int kPointsPerCycle = 256;

std::vector<modwriter::xm::Instrument> MakeInstruments();

}  // namespace qmcompose
