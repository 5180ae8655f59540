#include "effects/Voxel.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/EffectMath.h"
#include "gfx2d/BlendKernels.h"
#include "shell/Error.h"

namespace {

constexpr int kMask = wVoxel::kMapSize - 1;

inline int MapColumn(int32_t x) { return (x >> 16) & kMask; }
inline int MapFraction(int32_t x) { return (x >> 8) & 255; }  // 0..255 between two samples

inline const wPixel32& MapAt(const wSurface32& m, int col, int row) { return m.pixels[row * wVoxel::kMapSize + col]; }

// The distances of the bands: every 4 up to 192, then steps growing with the distance,
// (z >> 6) + 2 up to 512, + 3 up to 768 and + 4 up to 1024.
std::vector<wVoxel::Band> MakeBands() {
    std::vector<wVoxel::Band> bands;
    auto add = [&bands](int z, bool far) {
        const int64_t scale = std::llround(4294967296.0 / (768.0 * z));
        bands.push_back({z, scale, static_cast<uint8_t>(z < 512 ? 0 : (z - 512) / 2), far});
    };
    for (int z = 1; z < 192; z += 4) add(z, false);
    for (int z = 192; z < 512; z += (z >> 6) + 2) add(z, false);
    for (int z = 512; z < 768; z += (z >> 6) + 3) add(z, false);
    for (int z = 768; z < 1024; z += (z >> 6) + 4) add(z, true);
    return bands;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Kernels.
namespace voxel {

wPixel32 BilinearColourScalar(const wVoxel& v, int32_t x, int32_t y) {
    const int c0 = MapColumn(x), r0 = MapColumn(y);
    const int c1 = (c0 + 1) & kMask, r1 = (r0 + 1) & kMask;
    const uint16_t (&w)[4] = v.bilinear[(MapFraction(x) >> 3) << 5 | (MapFraction(y) >> 3)];
    const wPixel32 p[4] = {MapAt(v.terrain, c0, r0), MapAt(v.terrain, c0, r1), MapAt(v.terrain, c1, r0),
                           MapAt(v.terrain, c1, r1)};
    int b = 0, g = 0, r = 0;
    for (int k = 0; k < 4; ++k) {
        b += (p[k].b * w[k]) >> 16;
        g += (p[k].g * w[k]) >> 16;
        r += (p[k].r * w[k]) >> 16;
    }
    return wPixel32(4 * r, 4 * g, 4 * b, 0);
}

// The four samples' bytes in 16-bit lanes, each times its weight's lanes (pmulhuw: the high
// half, (channel * weight) >> 16), summed, times 4. The fourth byte is cleared.
wPixel32 BilinearColourSse2(const wVoxel& v, int32_t x, int32_t y) {
    const int c0 = MapColumn(x), r0 = MapColumn(y);
    const int c1 = (c0 + 1) & kMask, r1 = (r0 + 1) & kMask;
    const uint16_t* w = v.bilinear[(MapFraction(x) >> 3) << 5 | (MapFraction(y) >> 3)];
    const __m128i zero = _mm_setzero_si128();
    const __m128i tl_bl = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(MapAt(v.terrain, c0, r0).Word())),
                           _mm_cvtsi32_si128(static_cast<int>(MapAt(v.terrain, c0, r1).Word()))),
        zero);
    const __m128i tr_br = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(MapAt(v.terrain, c1, r0).Word())),
                           _mm_cvtsi32_si128(static_cast<int>(MapAt(v.terrain, c1, r1).Word()))),
        zero);
    // Weight k in the four lanes of its pixel: TL BL | TR BR.
    const __m128i wk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w));  // w0 w1 w2 w3
    const __m128i w01 = _mm_unpacklo_epi16(wk, wk);                            // w0 w0 w1 w1 w2 w2 w3 w3
    const __m128i wTlBl = _mm_unpacklo_epi32(w01, w01);                        // w0 x4, w1 x4
    const __m128i wTrBr = _mm_unpackhi_epi32(w01, w01);                        // w2 x4, w3 x4
    __m128i sum = _mm_add_epi16(_mm_mulhi_epu16(tl_bl, wTlBl), _mm_mulhi_epu16(tr_br, wTrBr));
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    sum = _mm_slli_epi16(sum, 2);
    const uint32_t word = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    return wPixel32::FromWord(word & 0x00ffffffu);
}

wPixel32 BilinearColour(const wVoxel& v, int32_t x, int32_t y) {
    return blend::ForceScalar() ? BilinearColourScalar(v, x, y) : BilinearColourSse2(v, x, y);
}

void FogRowScalar(wPixel32* px, int n, const wVoxel& v, int a) {
    const uint8_t* f = &v.fog[static_cast<size_t>(a) * 256];
    const uint8_t* tint = v.fogColour[a];
    for (int i = 0; i < n; ++i) {
        const wPixel32 s = px[i];
        px[i] = wPixel32(f[s.r] + tint[2], f[s.g] + tint[1], f[s.b] + tint[0], 0);
    }
}

// The fog table's row a is ((255 - a) * c) >> 8: the same as a 16-bit multiply and shift,
// four pixels at a time.
void FogRowSse2(wPixel32* px, int n, const wVoxel& v, int a) {
    const uint8_t* tint = v.fogColour[a];
    const __m128i keep = _mm_setr_epi16(static_cast<short>(255 - a), static_cast<short>(255 - a),
                                        static_cast<short>(255 - a), 0, static_cast<short>(255 - a),
                                        static_cast<short>(255 - a), static_cast<short>(255 - a), 0);
    const __m128i add = _mm_setr_epi16(tint[0], tint[1], tint[2], 0, tint[0], tint[1], tint[2], 0);
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        const __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), keep), 8), add);
        const __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), keep), 8), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_packus_epi16(lo, hi));
    }
    FogRowScalar(px + i, n - i, v, a);
}

void FogRow(wPixel32* px, int n, const wVoxel& v, int a) {
    if (blend::ForceScalar()) {
        FogRowScalar(px, n, v, a);
    } else {
        FogRowSse2(px, n, v, a);
    }
}

void StoreDoubledScalar(wPixel32* out, const wPixel32* px, int n) {
    for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = px[i];
}

void StoreDoubledSse2(wPixel32* out, const wPixel32* px, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi32(s, s));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 4), _mm_unpackhi_epi32(s, s));
    }
    StoreDoubledScalar(out + 2 * i, px + i, n - i);
}

void StoreDoubled(wPixel32* out, const wPixel32* px, int n) {
    if (blend::ForceScalar()) {
        StoreDoubledScalar(out, px, n);
    } else {
        StoreDoubledSse2(out, px, n);
    }
}

void FillSpanScalar(wPixel32* p, ptrdiff_t pitch, int count, const wSpan& s) {
    int32_t b = s.from[0], g = s.from[1], r = s.from[2];
    for (int i = 0; i < count; ++i, p -= pitch) {
        b += s.step[0];
        g += s.step[1];
        r += s.step[2];
        p[0] = p[1] = wPixel32(r >> 16, g >> 16, b >> 16, 0);
    }
}

void FillSpanSse2(wPixel32* p, ptrdiff_t pitch, int count, const wSpan& s) {
    __m128i acc = _mm_setr_epi32(s.from[0], s.from[1], s.from[2], 0);
    const __m128i step = _mm_setr_epi32(s.step[0], s.step[1], s.step[2], 0);
    for (int i = 0; i < count; ++i, p -= pitch) {
        acc = _mm_add_epi32(acc, step);
        const __m128i lanes = _mm_srli_epi32(acc, 16);  // each 0..255
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(lanes, lanes), lanes);
        const __m128i two = _mm_unpacklo_epi32(bytes, bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), two);
    }
}

void FillSpan(wPixel32* p, ptrdiff_t pitch, int count, const wSpan& s) {
    if (blend::ForceScalar()) {
        FillSpanScalar(p, pitch, count, s);
    } else {
        FillSpanSse2(p, pitch, count, s);
    }
}

}  // namespace voxel

// ---------------------------------------------------------------------------------------
// Init: tables and maps.

void wVoxel::Init(const wSurface32& couleur, const wSurface32& ciel, const wSurface32& hauteur, int hauteursky,
                  wPixel32 fogTint) {
    if (!MapFits(couleur) || !MapFits(ciel) || !MapFits(hauteur)) {
        Error("wVoxel: carte plus petite que 512 x 512");
    }
    BuildTables(fogTint);
    BuildMaps(couleur, ciel, hauteur);
    for (Column& c : columns) c = Column{};
    camx = camy = prevx = prevy = 0x380000;
    camh = 0;
    // Kept within the 32-bit range with room for the clearance below it.
    ceiling = static_cast<int32_t>(std::clamp<int64_t>(int64_t{hauteursky} * 65536, INT32_MIN / 2, INT32_MAX / 2));
    heading = 0.0f;
    pitch = 0.0f;
    horizon = 128;
    fov = 0.785398f;
}

void wVoxel::BuildTables(wPixel32 fogTint) {
    for (int k = 1; k < 256; ++k) inverse[k] = 65536 / k;
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 32; ++r) {
            const double fx = c / 32.0, fy = r / 32.0;
            const double w[4] = {(1 - fx) * (1 - fy), (1 - fx) * fy, fx * (1 - fy), fx * fy};
            const double scale = 16384.0 / (w[0] + w[1] + w[2] + w[3]);
            for (int k = 0; k < 4; ++k) bilinear[c << 5 | r][k] = static_cast<uint16_t>(w[k] * scale);
        }
    }
    shading.assign(256 * 256, 0);
    fog.assign(256 * 256, 0);
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            shading[a * 256 + b] = static_cast<uint8_t>(std::clamp(static_cast<int>(b * a / 128.0), 0, 255));
            fog[a * 256 + b] = static_cast<uint8_t>(((255 - a) * b) >> 8);
        }
        fogColour[a][0] = static_cast<uint8_t>((a * fogTint.b) >> 8);
        fogColour[a][1] = static_cast<uint8_t>((a * fogTint.g) >> 8);
        fogColour[a][2] = static_cast<uint8_t>((a * fogTint.r) >> 8);
        fogColour[a][3] = 0;
    }
    for (int z = 1; z <= kFarDistance; ++z) projection[z - 1] = static_cast<float>(262144.0 / z / 3072.0 / 65536.0);
    bands = MakeBands();
}

// Terrain: colours and the r byte of the height picture, then shaded by the slope toward
// the row above (a pixel lower than the one above is lit, a higher one darker; row 0 keeps
// its colours). Sky: a copy.
void wVoxel::BuildMaps(const wSurface32& couleur, const wSurface32& ciel, const wSurface32& hauteur) {
    terrain.Allocate(kMapSize, kMapSize);
    sky[0].Allocate(kMapSize, kMapSize);
    heights.assign((kMapSize + 1) * (kMapSize + 1), 0);
    for (int y = 0; y < kMapSize; ++y) {
        for (int x = 0; x < kMapSize; ++x) {
            wPixel32 p = couleur.At(x, y);
            p.a = hauteur.At(x, y).r;
            terrain.At(x, y) = p;
            sky[0].At(x, y) = ciel.At(x, y);
        }
    }
    int highest = 0;
    for (int y = 0; y <= kMapSize; ++y) {
        for (int x = 0; x <= kMapSize; ++x) {
            const uint8_t h = terrain.At(x & kMask, y & kMask).a;
            heights[y * (kMapSize + 1) + x] = h;
            highest = std::max<int>(highest, h);
        }
    }
    highestGround = highest << 16;
    for (int k = 1; k < kSkyLevels; ++k) {
        const wSurface32& up = sky[k - 1];
        const int n = kMapSize >> k;
        sky[k].Allocate(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const wPixel32 q[4] = {up.At(2 * x, 2 * y), up.At(2 * x + 1, 2 * y), up.At(2 * x, 2 * y + 1),
                                       up.At(2 * x + 1, 2 * y + 1)};
                sky[k].At(x, y) = wPixel32((q[0].r + q[1].r + q[2].r + q[3].r) / 4, (q[0].g + q[1].g + q[2].g + q[3].g) / 4,
                                           (q[0].b + q[1].b + q[2].b + q[3].b) / 4, 0);
            }
        }
    }
    for (int y = kMapSize - 1; y >= 1; --y) {
        for (int x = 0; x < kMapSize; ++x) {
            wPixel32& p = terrain.At(x, y);
            const int s = std::clamp(2 * (terrain.At(x, y - 1).a - p.a) + 128, 0, 255);
            const uint8_t* row = &shading[s * 256];
            p.b = row[p.b];
            p.g = row[p.g];
            p.r = row[p.r];
        }
    }
}

// ---------------------------------------------------------------------------------------
// Run.

// top = h00 * 256 + (h10 - h00) * fx, bottom likewise on the next row, then
// top * 256 + (bottom - top) * fy: 8 bits of each fraction, 16.16 heights.
inline int32_t HeightAt(const std::vector<uint8_t>& heights, int32_t x, int32_t y) {
    const uint8_t* h = &heights[static_cast<size_t>(MapColumn(y)) * (wVoxel::kMapSize + 1) + MapColumn(x)];
    const uint8_t* below = h + wVoxel::kMapSize + 1;
    const int fx = MapFraction(x), fy = MapFraction(y);
    const int top = h[0] * 256 + (h[1] - h[0]) * fx;
    const int bottom = below[0] * 256 + (below[1] - below[0]) * fx;
    return top * 256 + (bottom - top) * fy;
}

int32_t wVoxel::GroundHeight(int32_t x, int32_t y) const { return HeightAt(heights, x, y); }

void wVoxel::PlaceCamera(int32_t hauteur, int32_t posx, int32_t posy, float fovHalf) {
    prevx = camx;
    prevy = camy;
    camx = posx;
    camy = posy;
    // The difference wraps like the map does; a camera that did not move gives atan2(0, 0) = 0.
    heading = std::atan2(static_cast<float>(WrapSub(camy, prevy)), static_cast<float>(WrapSub(camx, prevx)));
    fov = fovHalf;
    const int32_t ground = GroundHeight(camx, camy);
    camh = hauteur;
    if (camh < ground) camh = ground + kClearance;
    if (camh > ceiling) camh = ceiling - kClearance;
    horizon = static_cast<int>(128 - std::tan(pitch) * 256);
}

// The ray of each column per unit of distance (16.16): the directions heading - fov and
// heading + fov at the two edges and evenly between them along the chord, so that a
// sample's distance is its depth along the view and a flat ground projects to rows.
void wVoxel::CastColumns(int32_t (&dx)[kColumns], int32_t (&dy)[kColumns]) const {
    const double lx = std::cos(heading - fov), ly = std::sin(heading - fov);
    const double rx = std::cos(heading + fov), ry = std::sin(heading + fov);
    for (int c = 0; c < kColumns; ++c) {
        const double t = c / double(kColumns - 1);
        dx[c] = TruncToInt32((lx + (rx - lx) * t) * 65536.0);
        dy[c] = TruncToInt32((ly + (ry - ly) * t) * 65536.0);
    }
}

wPixel32 wVoxel::SampleColour(int32_t x, int32_t y, int bandIndex) const {
    const Band& band = bands[static_cast<size_t>(bandIndex)];
    wPixel32 c;
    if (band.far) {
        // Beyond 768 the nearest sample stands for the four, kept to the same six bits.
        c = MapAt(terrain, MapColumn(x), MapColumn(y));
        c = wPixel32(c.r & 0xfc, c.g & 0xfc, c.b & 0xfc, 0);
    } else {
        c = voxel::BilinearColour(*this, x, y);
    }
    // Fog: the channel loses (row / 256) of itself and gains as much of the fog colour.
    const uint8_t* f = &fog[band.fogRow * 256];
    const uint8_t* tint = fogColour[band.fogRow];
    return wPixel32(f[c.r] + tint[2], f[c.g] + tint[1], f[c.b] + tint[0], 0);
}

// Span grading: from the colour below the span (the last drawn sample's, or the colour of
// the hidden sample just before this one, which is the ground right behind the ridge that
// hid it) to the sample's own colour, in 16.16 per channel: each row of the span moves one
// step, (difference) * (65536 / rows) with the quotient truncated, so the colour never
// passes the sample's and the top row ends within one level of it. The quotient comes
// from the inverse table for spans up to 255 rows; a longer one (a cliff right before the
// camera) divides once.
void wVoxel::DrawBand(wSurface32& dst, int bandIndex, const int32_t (&dx)[kColumns], const int32_t (&dy)[kColumns]) {
    const Band& band = bands[static_cast<size_t>(bandIndex)];
    const ptrdiff_t pitch = dst.pitch;
    // The sample's screen height: (height - camera height) / (768 z) rows from the
    // horizon, in integers (|rise| < 2^32 and scale < 2^23, so the product fits). A column
    // already drawn up to where the highest ground of the map would reach at this distance
    // hides the sample whatever it is (as does a column drawn to the top of the screen): it
    // is recorded without reading the map.
    // Kept in locals: the column stores below could otherwise alias them.
    const int64_t scale = band.scale, eye = camh;
    const int row0 = horizon;
    const int z = band.z;
    const int32_t cx = camx, cy = camy;
    auto project = [=](int32_t ground) { return row0 + static_cast<int>(((ground - eye) * scale) >> 32); };
    auto at = [&](const int32_t (&d)[kColumns], int32_t cam, int c, int z) {
        return WrapAdd(cam, static_cast<int32_t>(static_cast<uint32_t>(d[c]) * static_cast<uint32_t>(z)));
    };
    const int reach = project(highestGround);
    const uint16_t here = static_cast<uint16_t>(bandIndex);
    for (int c = 0; c < kColumns; ++c) {
        Column& col = columns[c];
        if (reach <= col.lastHeight || col.lastHeight >= kScreenHeight) {
            col.occluded = 1;
            col.lastBand = here;
            continue;
        }
        const int32_t x = at(dx, cx, c, z), y = at(dy, cy, c, z);
        const int height = project(HeightAt(heights, x, y));
        if (height <= col.lastHeight) {
            col.occluded = 1;
            col.lastBand = here;
            continue;
        }
        const wPixel32 top = SampleColour(x, y, bandIndex);
        wPixel32 below = top;
        if (!col.occluded) {
            below = col.lastColour;
        } else if (col.lastBand != kNoBand) {
            const int zb = bands[col.lastBand].z;
            below = SampleColour(at(dx, cx, c, zb), at(dy, cy, c, zb), col.lastBand);
        }
        const int len = height - col.lastHeight;
        const int rows = std::min(height, kScreenHeight) - col.lastHeight;
        if (rows > 0) {
            const int32_t perRow = len < 256 ? inverse[len] : 65536 / len;
            voxel::wSpan span;
            const int ends[3][2] = {{below.b, top.b}, {below.g, top.g}, {below.r, top.r}};
            for (int k = 0; k < 3; ++k) {
                span.from[k] = ends[k][0] << 16;
                span.step[k] = (ends[k][1] - ends[k][0]) * perRow;
            }
            wPixel32* bottom = dst.Row(kScreenHeight - 1 - col.lastHeight) + 2 * c;
            voxel::FillSpan(bottom, pitch, rows, span);
        }
        col.lastHeight = height;
        col.lastColour = top;
        col.occluded = 0;
        col.lastBand = here;
    }
}

// The closing pass: every row not yet drawn in a column is sky. Above the horizon the sky
// is a plane at the ceiling, textured by the sky map (nearest sample, wrapping like the
// terrain): a row at h rows above the horizon sees it at distance
// (ceiling - camera height) / (768 (h + 0.5)), fogged by that distance with the terrain's
// rule and at least by its height above the horizon (full fog at the horizon, none 32 rows
// above), so that it meets the landscape in fog at the horizon and a sky plane close
// above the camera does not show a squeezed band of distant sky there. Where neighbouring
// columns lie more than a sky pixel apart the row reads a reduced sky level instead of
// picking scattered pixels. Rows at or below the horizon that the landscape did not reach
// (a camera high above the ground sees less than 1024 units of it) are the fog colour
// itself, which is what the farthest ground fades into. Per row: the distance, its fog row,
// the level, the sky position of column 0 and the step per column in 16.16; per pixel:
// integer steps and the fog.
void wVoxel::DrawSky(wSurface32& dst, const int32_t (&dx)[kColumns], const int32_t (&dy)[kColumns]) const {
    int lowest = kScreenHeight, highest = 0;
    for (const Column& col : columns) {
        lowest = std::min(lowest, std::max(col.lastHeight, 0));
        highest = std::max(highest, col.lastHeight);
    }
    const double lift = static_cast<double>(ceiling) - camh;  // > 0: the camera stays below the ceiling
    const wPixel32 fogFull(fogColour[255][2], fogColour[255][1], fogColour[255][0], 0);
    wPixel32 row[kColumns];
    for (int h = lowest; h < kScreenHeight; ++h) {
        if (h < horizon) {
            for (wPixel32& p : row) p = fogFull;
        } else {
            const double z = lift * projection[0] / (h - horizon + 0.5);
            const int byDistance = static_cast<int>(std::clamp((z - 512.0) / 2.0, 0.0, 255.0));
            const int byAngle = std::max(0, 255 - 8 * (h - horizon));
            const int32_t sx = WrapToInt32(z * (dx[kColumns - 1] - dx[0]) / (kColumns - 1));
            const int32_t sy = WrapToInt32(z * (dy[kColumns - 1] - dy[0]) / (kColumns - 1));
            const int64_t spread = std::max(std::llabs(int64_t{sx}), std::llabs(int64_t{sy})) >> 16;
            int level = 0;
            while (level + 1 < kSkyLevels && (spread >> (level + 1)) > 0) ++level;
            const wSurface32& map = sky[level];
            const int shift = 16 + level, mask = kMask >> level;
            int32_t x = WrapAdd(camx, WrapToInt32(z * dx[0]));
            int32_t y = WrapAdd(camy, WrapToInt32(z * dy[0]));
            for (int c = 0; c < kColumns; ++c, x = WrapAdd(x, sx), y = WrapAdd(y, sy)) {
                row[c] = map.pixels[((y >> shift) & mask) * map.pitch + ((x >> shift) & mask)];
            }
            voxel::FogRow(row, kColumns, *this, std::max(byDistance, byAngle));
        }
        wPixel32* out = dst.Row(kScreenHeight - 1 - h);
        if (h >= highest) {
            voxel::StoreDoubled(out, row, kColumns);
            continue;
        }
        for (int c = 0; c < kColumns; ++c) {
            if (h >= columns[c].lastHeight) out[2 * c] = out[2 * c + 1] = row[c];
        }
    }
}

void wVoxel::Run(wSurface32& dst, int32_t hauteur, int32_t posx, int32_t posy, float /*angle*/, float fovHalf) {
    if (terrain.Empty() || dst.Empty() || dst.width < 2 * kColumns || dst.height < kScreenHeight) return;
    PlaceCamera(hauteur, posx, posy, fovHalf);
    for (Column& c : columns) c = Column{};
    int32_t dx[kColumns], dy[kColumns];
    CastColumns(dx, dy);
    for (size_t b = 0; b < bands.size(); ++b) DrawBand(dst, static_cast<int>(b), dx, dy);
    DrawSky(dst, dx, dy);
}
