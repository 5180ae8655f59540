#pragma once
// The voxel landscape: a height field seen from a camera flying over it, drawn column by
// column from near to far into the 512 x 256 area at the top left of the destination.
//
// The terrain is a 512 x 512 map that wraps around: each pixel holds the shaded ground
// colour in b, g, r and the ground height (0..255) in the fourth byte. The screen has 256
// columns, two pixels wide; each column casts a ray over the map and samples it at
// distances that grow from 1 to 1024 in bands. A sample whose projection rises above what
// the column has drawn so far draws the span between, graded from the colour below it to
// its own; a lower one is hidden. Above the landscape a sky plane is drawn from the sky
// map. Distant samples fade into the fog colour. Every pixel of the area is written once
// per frame, with a fourth byte of 0.
//
// Fixed-point formats: map coordinates are 16.16 (column = (x >> 16) & 511, the next 8 bits
// weigh the neighbouring samples), heights 16.16 height units (a map byte h is h << 16).

#include <cstdint>
#include <vector>

#include "gfx2d/Surface32.h"

class wVoxel {
public:
    static constexpr int kMapSize = 512;
    static constexpr int kColumns = 256;    // screen columns, two pixels each
    static constexpr int kScreenHeight = 256;
    static constexpr int kFarDistance = 1024;
    static constexpr int32_t kClearance = 0x80000;  // 8.0: the camera keeps this from ground and ceiling

    // The state of one screen column during a frame.
    static constexpr uint16_t kNoBand = 0xffff;
    struct Column {
        int lastHeight = 0;          // rows drawn so far, counted from the bottom of the screen
        uint8_t occluded = 1;        // the last sample was hidden (or there is none yet)
        uint16_t lastBand = kNoBand; // band of the last sample (its place follows from the band)
        wPixel32 lastColour{0, 0, 0, 0};  // fogged colour at the top of what is drawn
    };

    // One distance band: every column is sampled at distance z.
    struct Band {
        int z;
        int64_t scale;   // 2^32 / (768 z), rounded: rows = (rise * scale) >> 32 for a 16.16 rise
        uint8_t fogRow;  // row of the fog tables: 0 up to 512, then (z - 512) / 2
        bool far;        // beyond 768: nearest-sample colour
    };

    // Whether a picture can feed a map: at least 512 x 512 (only that corner is read).
    static bool MapFits(const wSurface32& s) { return !s.Empty() && s.width >= kMapSize && s.height >= kMapSize; }

    // Builds the tables and the maps from the top-left 512 x 512 pixels of the pictures:
    // colours from couleur, heights from the r byte of hauteur, the sky from ciel. A
    // picture smaller than that is a fatal error (callers check first, naming themselves).
    // The camera ceiling is hauteursky height units; distant ground fades into fog.
    void Init(const wSurface32& couleur, const wSurface32& ciel, const wSurface32& hauteur, int hauteursky,
              wPixel32 fog);

    // Draws one frame with the camera at (posx, posy) (16.16 map coordinates) and at height
    // hauteur (16.16), kept between 8 units above the ground under it and 8 below the
    // ceiling. The camera looks along its direction of travel since the last frame (angle
    // is ignored; a camera that did not move looks along heading 0); fov is the half-angle
    // of the view in radians. Nothing is drawn into a destination smaller than 512 x 256.
    void Run(wSurface32& dst, int32_t hauteur, int32_t posx, int32_t posy, float angle, float fov);

    // Ground height under a map position, interpolated between the four surrounding
    // samples (16.16).
    int32_t GroundHeight(int32_t x, int32_t y) const;

    // The tables.
    int32_t inverse[256] = {};           // 65536 / k, 1 / k in 16.16 (entry 0 unused)
    uint16_t bilinear[32 * 32][4] = {};  // entry (fx << 5 | fy): weights of TL, BL, TR, BR, summing to 16384
    std::vector<uint8_t> shading;        // 256 x 256: row s, column c -> clamp(c * s / 128)
    std::vector<uint8_t> fog;            // 256 x 256: row a, column b -> ((255 - a) * b) >> 8
    uint8_t fogColour[256][4] = {};      // row a: (a * fog channel) >> 8, b, g, r, 0
    float projection[kFarDistance] = {}; // entry z - 1: 1 / (768 z), from 16.16 heights to rows
                                         // (the bands keep it in integers: Band::scale)
    std::vector<Band> bands;

    // The maps.
    wSurface32 terrain;  // 512 x 512, pitch 512: b, g, r shaded colour, fourth byte height
    // The terrain's heights again, 513 x 513 bytes: column 512 and row 512 repeat column 0
    // and row 0, so that a sample's right and lower neighbours need no wrap. Kept apart
    // from the colours because every sample reads heights and few read colours.
    std::vector<uint8_t> heights;
    int32_t highestGround = 0;  // the map's greatest height, 16.16
    static constexpr int kSkyLevels = 5;
    // The sky map and its reductions: level k is (512 >> k) square, each pixel the mean of
    // the four below it. Rows of the sky plane far away read a reduced level, so that
    // neighbouring columns do not pick scattered pixels of the full map.
    wSurface32 sky[kSkyLevels];

    // The camera.
    int32_t camx = 0x380000, camy = 0x380000;    // 16.16, 56.0 at the start
    int32_t prevx = 0x380000, prevy = 0x380000;  // position of the previous frame
    int32_t camh = 0;                            // 16.16 height units
    int32_t ceiling = 0;                         // 16.16
    float heading = 0.0f;                        // radians, direction of travel
    float pitch = 0.0f;
    int horizon = 128;                           // screen height of the horizon, from the bottom
    float fov = 0.785398f;                       // half-angle, radians

    Column columns[kColumns];

private:
    void BuildTables(wPixel32 fogTint);
    void BuildMaps(const wSurface32& couleur, const wSurface32& ciel, const wSurface32& hauteur);
    void PlaceCamera(int32_t hauteur, int32_t posx, int32_t posy, float fovHalf);
    void CastColumns(int32_t (&dx)[kColumns], int32_t (&dy)[kColumns]) const;
    void DrawBand(wSurface32& dst, int bandIndex, const int32_t (&dx)[kColumns], const int32_t (&dy)[kColumns]);
    void DrawSky(wSurface32& dst, const int32_t (&dx)[kColumns], const int32_t (&dy)[kColumns]) const;
    wPixel32 SampleColour(int32_t x, int32_t y, int bandIndex) const;
};

// The kernels behind wVoxel: a plain scalar version of each, the reference, and a packed
// SSE2 version; the packed ones are used unless the blend kernels are forced to scalar
// (blend::SetForceScalar). Tests hold both to the same bytes.
namespace voxel {
// The colour between the four map samples around (x, y) with the bilinear weight entry of
// the fractions' top 5 bits: per channel 4 * sum((channel * weight) >> 16).
wPixel32 BilinearColour(const wVoxel& v, int32_t x, int32_t y);
wPixel32 BilinearColourScalar(const wVoxel& v, int32_t x, int32_t y);
wPixel32 BilinearColourSse2(const wVoxel& v, int32_t x, int32_t y);
// The sky row: each of n raw sky pixels fogged with row a of the fog table plus the fog
// colour's share tint (b, g, r), fourth byte 0.
void FogRow(wPixel32* px, int n, const wVoxel& v, int a);
void FogRowScalar(wPixel32* px, int n, const wVoxel& v, int a);
void FogRowSse2(wPixel32* px, int n, const wVoxel& v, int a);
// Each of n pixels written twice side by side: out[2i] = out[2i + 1] = px[i].
void StoreDoubled(wPixel32* out, const wPixel32* px, int n);
void StoreDoubledScalar(wPixel32* out, const wPixel32* px, int n);
void StoreDoubledSse2(wPixel32* out, const wPixel32* px, int n);
// Fills count rows of a span two pixels wide, from the pair at bottom upward (one pitch up
// per row). The colour, 16.16 per channel (b, g, r), starts at from and moves by step
// before each row is written; the fourth byte is 0.
struct wSpan {
    int32_t from[3];
    int32_t step[3];
};
void FillSpan(wPixel32* bottom, ptrdiff_t pitch, int count, const wSpan& s);
void FillSpanScalar(wPixel32* bottom, ptrdiff_t pitch, int count, const wSpan& s);
void FillSpanSse2(wPixel32* bottom, ptrdiff_t pitch, int count, const wSpan& s);
}  // namespace voxel
