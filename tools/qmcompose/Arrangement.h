#pragma once
// The song's structure, bar by bar, and the module made from it.
//
//   orders  0- 3  intro: the pad fades in over quiet hats (Am F C G)
//   orders  4- 7  build: kick and bass come in, then 16th hats and the arpeggio, a snare roll
//   orders  8-15  main A: full groove, lead melody, then the melody again with its echo
//   orders 16-23  main B: the second progression (F G Em Am), open hats, melody B, harmony
//   orders 24-27  break: the pad alone swells and brightens, then the arpeggio, kick and a
//                 snare roll lead back in
//   orders 28-35  main A again with a livelier melody, echo then harmony
//   orders 36-43  main B again
//   orders 44-47  outro: the groove thins out, the last Am rings, the volume fades to nothing
//
// Speed 3 at tempo 125: 60 ms a row, 64 rows an order, 48 orders = 184.32 s. The production
// ends at order 46 row 63 (180.42 s); order 47 is the tail of the fade.

#include "modwriter/XmWriter.h"

namespace qmcompose {

inline constexpr int kOrders = 48;
inline constexpr int kSpeed = 3;
inline constexpr int kTempo = 125;

modwriter::xm::Module ComposeSong();

}  // namespace qmcompose
