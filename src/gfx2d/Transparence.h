#pragma once
#include <cstdint>

// The blend-weight tables shared by every weighted blit. Each table has 256 entries of
// 8 bytes, laid out the way the packed blend code reads them:
//   level[i]    four unsigned 16-bit lanes, each i        (weight of the source)
//   inverse[i]  four unsigned 16-bit lanes, each 255 - i  (weight of the destination)
//   biased[i]   eight bytes, each (i + 128) mod 256: a level turned into a signed byte,
//               so that a signed byte comparison orders levels as unsigned values
// Lane k of a 16-bit entry weighs byte k of a pixel (b, g, r, a).
class wTransparence {
public:
    constexpr wTransparence() : level{}, inverse{}, biased{} {
        for (int i = 0; i < 256; ++i) {
            for (int k = 0; k < 4; ++k) {
                level[i][k] = static_cast<uint16_t>(i);
                inverse[i][k] = static_cast<uint16_t>(255 - i);
            }
            for (int k = 0; k < 8; ++k) biased[i][k] = static_cast<uint8_t>((i + 128) & 255);
        }
    }

    alignas(16) uint16_t level[256][4];
    alignas(16) uint16_t inverse[256][4];
    alignas(16) uint8_t biased[256][8];
};

// The process-wide tables. Constant-initialised: they are ready before any static
// constructor of another file could use them.
extern const wTransparence gTransparence;
