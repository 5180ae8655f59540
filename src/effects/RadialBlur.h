#pragma once
// The radial blur: smears a picture outward from a centre point, in place, in one pass.
// The picture is cut into four quadrants around the centre; each is walked row by row away
// from the centre row and, inside a row, pixel by pixel away from the centre column. Every
// pixel becomes a weighted sum of itself and of its horizontal, vertical and diagonal
// neighbours on the side of the centre, which were already rewritten: the smear
// propagates outward. The weights come from a 64-entry table indexed by the direction of
// the pixel from the centre (the map).
//
// One process-wide instance (gRadialBlur) is sized when the driver starts; every
// RadialBlur object rebuilds its table before applying it.

#include <cstdint>
#include <memory>

class wSurface32;

class wRadialBlur {
public:
    static constexpr int kEntries = 64;

    // Sizes the map for destinations up to width x height and fills it: the entry of the
    // offset (i columns, j rows) from the centre is
    //   v = int(atan2(i + 0.5, j + 0.5) * 256 / 6.28312), folded into 0..63,
    // 0 along the vertical axis, approaching 63 toward the horizontal axis.
    void Init(int mapWidth, int mapHeight);

    // Rewrites the 64 weight entries (single precision): for direction k, with
    // theta = (k * 64 / 63) * 6.28312 / 256, a = sin(theta) * distx, b = cos(theta) * disty:
    //   w0 = (1 - a)(1 - b) + ajout, p = (1 - b) a, q = (1 - a) b, w3 = a b, m = 1 - type,
    //   w1 = m p + q type, w2 = m q + p type, n = power * 256 / (w1 + w2 + w3 + w0),
    //   Wi = int(n * wi), kept to its low 16 bits.
    // Power 1 keeps the brightness, ajout weighs the pixel itself, type 0 -> 1 swaps the
    // horizontal and vertical weights.
    void BuildTable(float distx, float disty, float power, float ajout, float type);

    // Blurs dst in place from the centre (cx, cy), clamped one pixel inside dst. Per byte
    // lane, s the pixel, h, v, d its horizontal, vertical and diagonal neighbours:
    //   min(255, (s W0 + h W1 + v W2 + d W3) >> 8)
    // each product kept to its low 16 bits, the sum saturating at 65535. Nothing happens
    // unless the map covers dst (Fits).
    void Apply(const wSurface32& dst, int cx, int cy) const;

    // Whether Apply works on dst: a map at least dst's size, dst at least 2 x 2 (every
    // pixel needs its neighbours toward the centre).
    bool Fits(const wSurface32& dst) const;

    // Entry k: the weights W0 (self), W1 (horizontal), W2 (vertical), W3 (diagonal), each as
    // four equal unsigned 16-bit lanes, one per byte of a pixel.
    alignas(16) uint16_t table[kEntries][4][4] = {};
    // Row j (rows from the centre), column i (columns from the centre): entry 0..63.
    std::unique_ptr<uint8_t[]> map;
    int width = 0;   // of the map
    int height = 0;

    uint8_t MapAt(int i, int j) const { return map[static_cast<size_t>(j) * width + i]; }
};

// The process-wide radial blur, sized 512 x 256 by the driver.
extern wRadialBlur gRadialBlur;

// The plain one-pixel-one-lane version of Apply, kept as the reference the packed path is
// held to. Apply takes it when the blend kernels are forced to scalar
// (blend::SetForceScalar).
void RadialBlurReference(const wRadialBlur& blur, const wSurface32& dst, int cx, int cy);
