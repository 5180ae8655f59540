// Horizontal box blurs with running sums: the cost per written pixel does not depend on
// the radius. Every source row is first copied into a scratch row, so a blur of a
// surface onto itself reads the original pixels.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Transparence.h"
#include "shell/Error.h"

using namespace blend;

namespace {

enum class wBlurMode { Write, Mix, MixAdds };

struct wBlurJob {
    int radius;
    wPixel32 border;  // only its r, g, b are summed
    wBlurMode mode;
    wWeights ws, wd;  // mix weights (source = the blurred pixel)
};

// The written area: the source area widened by radius columns on the left and radius + 1
// on the right, clipped to the destination. 64-bit: a huge radius never wraps.
struct wBlurArea {
    int x0, x1, y0, y1;  // destination columns [x0, x1), rows [y0, y1)
};

bool BlurArea(const wSurface32& dst, const wSurface32& src, int x, int y, int n, wBlurArea& a) {
    const int64_t x0 = std::max<int64_t>(int64_t(x) - n, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + src.width + n + 1, dst.width);
    const int64_t y0 = std::max<int64_t>(y, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + src.height, dst.height);
    if (x0 >= x1 || y0 >= y1) return false;
    a = {int(x0), int(x1), int(y0), int(y1)};
    return true;
}

// Integer part of s * (1 / (2n + 1.0)), the division both paths use.
inline int DivideSum(int64_t s, double inverse) { return static_cast<int>(static_cast<double>(s) * inverse); }

// Writes the blurred pixel into the destination per the job's mode (lane formulas of
// BlendKernels.h), one pixel at a time: the reference path.
inline void PutBlurred(wPixel32& d, wPixel32 blurred, const wBlurJob& job) {
    if (job.mode == wBlurMode::Write) {
        d = blurred;
        return;
    }
    const uint8_t s[4] = {blurred.b, blurred.g, blurred.r, blurred.a};
    uint8_t* db = &d.b;
    for (int k = 0; k < 4; ++k) {
        const uint8_t mix = Mix16(s[k], job.ws.lane[k], db[k], job.wd.lane[k]);
        db[k] = job.mode == wBlurMode::Mix ? mix : AddSat(db[k], mix);
    }
}

// --- Reference path: plain sums per channel, the division in floating point ------------

void BlurRowsScalar(wSurface32& dst, const wSurface32& src, int x, int y, const wBlurArea& a,
                    const wBlurJob& job) {
    const int64_t n = job.radius, w = src.width;
    const double inverse = 1.0 / (2.0 * double(n) + 1.0);
    std::vector<wPixel32> row(static_cast<size_t>(w));
    for (int Y = a.y0; Y < a.y1; ++Y) {
        std::copy_n(src.Row(Y - y), w, row.begin());
        auto column = [&](int64_t k) -> const wPixel32& { return k >= 0 && k < w ? row[k] : job.border; };
        // Sums over the 2n + 1 columns centred on the first written one.
        const int64_t c0 = int64_t(a.x0) - x;
        const int64_t inLo = std::max<int64_t>(c0 - n, 0), inHi = std::min<int64_t>(c0 + n, w - 1);
        const int64_t inside = inHi >= inLo ? inHi - inLo + 1 : 0;
        int64_t sr = (2 * n + 1 - inside) * job.border.r, sg = (2 * n + 1 - inside) * job.border.g,
                sb = (2 * n + 1 - inside) * job.border.b;
        for (int64_t k = inLo; k <= inHi; ++k) {
            sr += row[k].r;
            sg += row[k].g;
            sb += row[k].b;
        }
        wPixel32* d = dst.Row(Y);
        for (int X = a.x0; X < a.x1; ++X) {
            const int64_t c = int64_t(X) - x;
            PutBlurred(d[X], wPixel32(DivideSum(sr, inverse), DivideSum(sg, inverse), DivideSum(sb, inverse)), job);
            const wPixel32& out = column(c - n);
            const wPixel32& in = column(c + n + 1);
            sr += in.r - out.r;
            sg += in.g - out.g;
            sb += in.b - out.b;
        }
    }
}

// --- Fast path ------------------------------------------------------------------------------
// The three channel sums travel packed in one 64-bit word, 21 bits each (b at bit 0, g at
// bit 21, r at bit 42): one add and one subtract per pixel. A field never exceeds
// 255 * (2n + 1) < 2^21 and never goes negative, so no carry or borrow crosses fields.
constexpr int kFieldBits = 21;
constexpr uint64_t kFieldMask = (uint64_t(1) << kFieldBits) - 1;
constexpr int kFastMaxRadius = 4096;  // 255 * (2 * 4096 + 1) < 2^21
static_assert(255 * (2 * kFastMaxRadius + 1) < (1 << kFieldBits));

inline uint64_t Packed(wPixel32 p) {
    return uint64_t(p.b) | uint64_t(p.g) << kFieldBits | uint64_t(p.r) << (2 * kFieldBits);
}

// Division table of one radius: byte s = integer part of s * (1 / (2n + 1.0)) for
// s < 256 * (2n + 1). Kept between calls; rebuilt when the radius changes.
const uint8_t* DivisionTable(int n) {
    static std::vector<uint8_t> table;
    static int tableRadius = -1;
    if (tableRadius != n) {
        const double inverse = 1.0 / (2.0 * n + 1.0);
        table.resize(256 * static_cast<size_t>(2 * n + 1));
        for (size_t s = 0; s < table.size(); ++s) table[s] = static_cast<uint8_t>(DivideSum(int64_t(s), inverse));
        tableRadius = n;
    }
    return table.data();
}

void BlurRowsFast(wSurface32& dst, const wSurface32& src, int x, int y, const wBlurArea& a,
                  const wBlurJob& job) {
    const int n = job.radius, w = src.width, span = a.x1 - a.x0;
    const uint8_t* div = DivisionTable(n);
    // Packed source columns c0 - n ... c0 + span - 1 + n + 1 (the last one enters after the
    // last written pixel), the border outside the source row.
    static std::vector<uint64_t> columns;
    static std::vector<wPixel32> blurred, mixed;
    columns.resize(static_cast<size_t>(span) + 2 * n + 1);
    blurred.resize(static_cast<size_t>(span));
    mixed.resize(static_cast<size_t>(span));
    const uint64_t border = Packed(job.border);
    const int first = a.x0 - x - n;  // source column of columns[0]
    const int inLo = std::clamp(-first, 0, int(columns.size()));
    const int inHi = std::clamp(w - first, inLo, int(columns.size()));

    for (int Y = a.y0; Y < a.y1; ++Y) {
        const wPixel32* s = src.Row(Y - y);
        std::fill(columns.begin(), columns.begin() + inLo, border);
        for (int i = inLo; i < inHi; ++i) columns[i] = Packed(s[first + i]);
        std::fill(columns.begin() + inHi, columns.end(), border);

        uint64_t sum = 0;
        for (int i = 0; i < 2 * n + 1; ++i) sum += columns[i];
        wPixel32* out = job.mode == wBlurMode::Write ? dst.Row(Y) + a.x0 : blurred.data();
        const uint64_t* leave = columns.data();
        const uint64_t* enter = columns.data() + 2 * n + 1;
        for (int i = 0; i < span; ++i) {
            out[i] = wPixel32(div[sum >> (2 * kFieldBits)], div[(sum >> kFieldBits) & kFieldMask],
                              div[sum & kFieldMask]);
            sum += enter[i] - leave[i];
        }
        if (job.mode == wBlurMode::Write) continue;
        wPixel32* d = dst.Row(Y) + a.x0;
        if (job.mode == wBlurMode::Mix) {
            dispatch::MixRow(d, blurred.data(), span, job.ws, job.wd);
        } else {
            std::copy_n(d, span, mixed.begin());
            dispatch::MixRow(mixed.data(), blurred.data(), span, job.ws, job.wd);
            dispatch::AddsRow(d, mixed.data(), span);
        }
    }
}

void RunBlur(wSurface32& dst, const wSurface32& src, int x, int y, const wBlurJob& job) {
    if (dst.Empty() || src.Empty()) return;
    wBlurArea area;
    if (!BlurArea(dst, src, x, y, job.radius, area)) return;
    if (ForceScalar() || job.radius > kFastMaxRadius) {
        BlurRowsScalar(dst, src, x, y, area, job);
    } else {
        BlurRowsFast(dst, src, x, y, area, job);
    }
}

wBlurJob MixJob(int nbpt, wPixel32 border, wBlurMode mode, const wTransparence& t, unsigned char level) {
    return {nbpt, border, mode, WeightsOf(t.level[level]), WeightsOf(t.level[255 - level])};
}

}  // namespace

void wSurface32::blurh(const wSurface32& src, int x, int y, int nbpt, wPixel32 border) {
    if (nbpt < 0) Error("nbpt=0");
    RunBlur(*this, src, x, y, {nbpt, border, wBlurMode::Write, {}, {}});
}

void wSurface32::BlurHTransparence(const wSurface32& src, const wTransparence& t, unsigned char level,
                                   int x, int y, int nbpt, wPixel32 border) {
    if (nbpt < 0) Error("nbpt<0");
    RunBlur(*this, src, x, y, MixJob(nbpt, border, wBlurMode::Mix, t, level));
}

void wSurface32::BlurHTransparenceAdds(const wSurface32& src, const wTransparence& t,
                                       unsigned char level, int x, int y, int nbpt, wPixel32 border) {
    if (nbpt < 0) Error("nbpt<0");
    RunBlur(*this, src, x, y, MixJob(nbpt, border, wBlurMode::MixAdds, t, level));
}
