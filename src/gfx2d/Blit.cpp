// Placement blits: clip the source rectangle against the destination, then run one row
// kernel per covered row (BlendKernels.h holds the lane formulas).

#include <cstdint>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Placement.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"

using namespace blend;

namespace {

// Calls rowFn(destination row, source row, source y, source x, n) for every covered row.
// When the covered rows of both surfaces (and so of a lut of the source's width) follow
// one another without a gap, as for whole frames, they go to rowFn as one long row.
template <class RowFn>
void ForEachPlacedRow(const wSurface32& dst, const wSurface32& src, int x, int y, RowFn rowFn) {
    if (dst.Empty() || src.Empty()) return;
    wPlacement p;
    if (!ClipPlacement(dst.width, dst.height, src.width, src.height, x, y, p)) return;
    if (p.width == dst.pitch && p.width == src.pitch && int64_t(p.width) * p.height <= INT32_MAX) {
        rowFn(dst.Row(p.dstY) + p.dstX, src.Row(p.srcY) + p.srcX, p.srcY, p.srcX, p.width * p.height);
        return;
    }
    for (int r = 0; r < p.height; ++r) {
        rowFn(dst.Row(p.dstY + r) + p.dstX, src.Row(p.srcY + r) + p.srcX, p.srcY + r, p.srcX, p.width);
    }
}

bool LutFits(const wSurface32& src, const wSurface8& lut) {
    return !lut.Empty() && lut.width == src.width && lut.height == src.height;
}

}  // namespace

void wSurface32::Copy(const wSurface32& src, int x, int y) {
    ForEachPlacedRow(*this, src, x, y, [](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::CopyRow(d, s, n);
    });
}

void wSurface32::Copy(const wSurface32& src, wPixel32 key, int x, int y) {
    const uint32_t k = key.Word();
    ForEachPlacedRow(*this, src, x, y, [k](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::CopyKeyRow(d, s, n, k);
    });
}

void wSurface32::CopyAdds(const wSurface32& src, int x, int y) {
    ForEachPlacedRow(*this, src, x, y, [](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::AddsRow(d, s, n);
    });
}

void wSurface32::prod(const wSurface32& src, int x, int y) {
    ForEachPlacedRow(*this, src, x, y, [](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::MulRow(d, s, n);
    });
}

void wSurface32::CopyTransparence(const wSurface32& src, const wTransparence& t, unsigned char level,
                                  int x, int y) {
    // The source weighs level, the destination 255 - level, both from the level table.
    const wWeights ws = WeightsOf(t.level[level]), wd = WeightsOf(t.level[255 - level]);
    ForEachPlacedRow(*this, src, x, y, [ws, wd](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::MixRow(d, s, n, ws, wd);
    });
}

void wSurface32::CopyTransparenceAdss(const wSurface32& src, const wTransparence& t,
                                      unsigned char level, int x, int y) {
    const wWeights ws = WeightsOf(t.level[level]);
    ForEachPlacedRow(*this, src, x, y, [ws](wPixel32* d, const wPixel32* s, int, int, int n) {
        dispatch::ScaledAddRow(d, s, n, ws);
    });
}

void wSurface32::CopyTransparenceFromSurface8(const wSurface32& src, const wSurface8& lut,
                                              const wTransparence& t, int x, int y) {
    if (!LutFits(src, lut)) return;
    ForEachPlacedRow(*this, src, x, y, [&](wPixel32* d, const wPixel32* s, int sy, int sx, int n) {
        dispatch::MixLutRow(d, s, lut.Row(sy) + sx, n, t);
    });
}

void wSurface32::CopySpriteFromSurface8(const wSurface32& src, const wSurface8& lut,
                                        const wTransparence& t, unsigned char level, int x, int y) {
    if (!LutFits(src, lut)) return;
    // The level as a signed byte (biased by 128), so that the signed comparison of the
    // kernel orders lut bytes and levels as unsigned values.
    const int8_t threshold = static_cast<int8_t>(t.biased[level][0]);
    ForEachPlacedRow(*this, src, x, y, [&](wPixel32* d, const wPixel32* s, int sy, int sx, int n) {
        dispatch::SpriteLutRow(d, s, lut.Row(sy) + sx, n, threshold);
    });
}

void wSurface32::Limite(const wSurface8& src, int x, int y, wPixel32 first, wPixel32 second) {
    if (Empty() || src.Empty()) return;
    wPlacement p;
    if (!ClipPlacement(width, height, src.width, src.height, x, y, p)) return;
    for (int r = 0; r < p.height; ++r) {
        dispatch::LimiteRow(Row(p.dstY + r) + p.dstX, src.Row(p.srcY + r) + p.srcX, p.width,
                            first.Word(), second.Word());
    }
}

void wSurface32::CopyTransparenceCycle3(const wTransparence& t, const wSurface32& src1,
                                        const wSurface32& src2, const wSurface32& src3,
                                        unsigned char counter, int x, int y) {
    const wSurface32* const sources[3] = {&src1, &src2, &src3};
    CopyTransparenceAdss(*sources[counter % 3], t, 128, x, y);
}
