// Horizontal box blurs with running sums: the cost per written pixel does not depend on
// the radius. Every source row is first copied into a scratch row before its destination
// row is written, so a blur of a surface onto the same rows of itself reads the original
// pixels.

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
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
// The three channel sums travel packed in one 64-bit word, Bits bits each (b at bit 0, g
// at bit Bits, r at bit 2 * Bits; with 16-bit fields the fourth byte rides along at bit 48
// and is ignored): one add and one subtract per pixel. A field never exceeds
// 255 * (2n + 1) < 2^Bits and never goes negative, so no carry or borrow crosses fields.
// 16-bit fields serve radii up to 128: the packing is then a plain byte-to-word unpack.
template <int Bits>
struct wPackedSums {
    static constexpr uint64_t kMask = (uint64_t(1) << Bits) - 1;
    static constexpr int kMaxRadius = ((1 << Bits) / 255 - 1) / 2;
    static_assert(255 * (2 * kMaxRadius + 1) < (1 << Bits));

    static uint64_t Pack(uint32_t w) {
        return uint64_t(w & 0xFF) | uint64_t(w & 0xFF00) << (Bits - 8) |
               uint64_t(w & 0xFF0000) << (2 * Bits - 16);
    }
    static void PackRow(uint64_t* out, const wPixel32* s, int n) {
        int i = 0;
        if constexpr (Bits == 16) {
            const __m128i zero = _mm_setzero_si128();
            for (; i + 2 <= n; i += 2) {
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
            }
        }
        for (; i < n; ++i) {
            uint32_t w;
            std::memcpy(&w, s + i, 4);
            out[i] = Pack(w);
        }
    }
    // The blurred pixel of a packed sum, a = 0.
    static uint32_t Blurred(uint64_t sum, const uint8_t* div) {
        return uint32_t(div[sum & kMask]) | uint32_t(div[(sum >> Bits) & kMask]) << 8 |
               uint32_t(div[(sum >> (2 * Bits)) & kMask]) << 16;
    }
};
using wSums16 = wPackedSums<16>;
using wSums21 = wPackedSums<21>;
constexpr int kFastMaxRadius = wSums21::kMaxRadius;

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

// Division of 16-bit channel sums by 2n + 1 on eight lanes at once: q = mulhi(s, magic)
// >> shift. Usable for a radius only when it gives the division table's byte for every
// sum the radius can make (checked once per radius): then the SSE2 loop below needs no
// table. Radius 0 and the few radii where the floating-point table differs from an exact
// division at some multiple keep the table.
struct wLaneDivider {
    bool usable = false;
    uint16_t magic = 0;
    int shift = 0;
};

const wLaneDivider& LaneDivider(int n, const uint8_t* table) {
    static wLaneDivider dividers[wSums16::kMaxRadius + 1];
    static bool known[wSums16::kMaxRadius + 1];
    wLaneDivider& v = dividers[n];
    if (!known[n]) {
        known[n] = true;
        const uint32_t d = 2 * uint32_t(n) + 1;
        int shift = 0;  // the largest shift whose magic fits 16 bits: 2^shift < d
        while ((uint32_t(2) << shift) < d) ++shift;
        const uint64_t magic = ((uint64_t(1) << (16 + shift)) + d - 1) / d;
        bool exact = n > 0 && magic < 65536;
        for (uint32_t s = 0; exact && s < 256 * d; ++s) exact = ((s * magic) >> (16 + shift)) == table[s];
        if (exact) v = {true, static_cast<uint16_t>(magic), shift};
    }
    return v;
}

// Scratch rows kept between calls: packed columns, blurred and mixed pixels.
struct wBlurScratch {
    std::vector<uint64_t> columns;
    std::vector<wPixel32> blurred, mixed;
};

// Two blurred pixels per step from 16-bit lane sums: v holds the sums of pixels i and
// i + 1; the step adds d(i) + d(i + 1) and d(i + 1) + d(i + 2), d(j) = enter[j] - leave[j]
// (16-bit lane arithmetic, exact since every sum stays in 0..65535). The blurred pair is
// written or blended into d at once (lane formulas of BlendKernels.h). Returns how many
// pixels it did (an even count) and leaves sum at the next pixel's.
template <wBlurMode Mode>
int BlurPairsSse2(wPixel32* d, int span, uint64_t& sum, const uint64_t* enter,
                  const uint64_t* leave, const wLaneDivider& divider, const wBlurJob& job) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i magic = _mm_set1_epi16(static_cast<short>(divider.magic));
    const __m128i shift = _mm_cvtsi32_si128(divider.shift);
    const __m128i rgbOnly = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    auto lanes2 = [](const wWeights& w) {
        return _mm_set_epi16(short(w.lane[3]), short(w.lane[2]), short(w.lane[1]), short(w.lane[0]),
                             short(w.lane[3]), short(w.lane[2]), short(w.lane[1]), short(w.lane[0]));
    };
    const __m128i ws = lanes2(job.ws), wd = lanes2(job.wd);
    const uint64_t next = sum + enter[0] - leave[0];
    __m128i v = _mm_set_epi64x(static_cast<long long>(next), static_cast<long long>(sum));
    auto load = [](const uint64_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    int i = 0;
    for (; i + 2 <= span; i += 2) {
        const __m128i q = _mm_and_si128(_mm_srl_epi16(_mm_mulhi_epu16(v, magic), shift), rgbOnly);
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if constexpr (Mode == wBlurMode::Write) {
            _mm_storel_epi64(out, _mm_packus_epi16(q, q));
        } else {
            const __m128i dv = _mm_loadl_epi64(out);
            const __m128i mix = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(q, ws), _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), wd)), 8);
            const __m128i mixed = _mm_packus_epi16(mix, mix);
            _mm_storel_epi64(out, Mode == wBlurMode::Mix ? mixed : _mm_adds_epu8(dv, mixed));
        }
        const __m128i d0 = _mm_sub_epi16(load(enter + i), load(leave + i));
        const __m128i d1 = _mm_sub_epi16(load(enter + i + 1), load(leave + i + 1));
        v = _mm_add_epi16(v, _mm_add_epi16(d0, d1));
    }
    sum = static_cast<uint64_t>(_mm_cvtsi128_si64(v));
    return i;
}

int BlurPairsSse2(wPixel32* d, int span, uint64_t& sum, const uint64_t* enter,
                  const uint64_t* leave, const wLaneDivider& divider, const wBlurJob& job) {
    switch (job.mode) {
        case wBlurMode::Write: return BlurPairsSse2<wBlurMode::Write>(d, span, sum, enter, leave, divider, job);
        case wBlurMode::Mix: return BlurPairsSse2<wBlurMode::Mix>(d, span, sum, enter, leave, divider, job);
        default: return BlurPairsSse2<wBlurMode::MixAdds>(d, span, sum, enter, leave, divider, job);
    }
}

// Sum of the packed columns [0, count) whose source columns are [inLo, inHi) and the rest
// border: the border once times its count (no field exceeds 255 * count, so the packed
// product carries nothing across fields), the source columns on four accumulators. The
// window of the first pixel of a row costs little even for a large radius.
uint64_t WindowSum(const uint64_t* columns, int count, int inLo, int inHi, uint64_t border) {
    const int lo = std::min(inLo, count), hi = std::clamp(inHi, lo, count);
    uint64_t acc[4] = {border * uint64_t(count - (hi - lo)), 0, 0, 0};
    int i = lo;
    for (; i + 4 <= hi; i += 4) {
        for (int k = 0; k < 4; ++k) acc[k] += columns[i + k];
    }
    for (; i < hi; ++i) acc[0] += columns[i];
    return acc[0] + acc[1] + acc[2] + acc[3];
}

template <class Sums>
void BlurRowsFast(wSurface32& dst, const wSurface32& src, int x, int y, const wBlurArea& a,
                  const wBlurJob& job) {
    const int n = job.radius, w = src.width, span = a.x1 - a.x0;
    const uint8_t* div = DivisionTable(n);
    wLaneDivider divider;
    if constexpr (std::is_same_v<Sums, wSums16>) divider = LaneDivider(n, div);
    // Packed source columns c0 - n ... c0 + span - 1 + n + 1 (the last one enters after the
    // last written pixel), the border outside the source row.
    static wBlurScratch scratch;
    std::vector<uint64_t>& columns = scratch.columns;
    // Two more border columns: the two-pixel loop reads one pair ahead.
    columns.resize(static_cast<size_t>(span) + 2 * n + 3);
    scratch.blurred.resize(static_cast<size_t>(span));
    scratch.mixed.resize(static_cast<size_t>(span));
    wPixel32 borderRgb = job.border;
    borderRgb.a = 0;
    const uint64_t border = Sums::Pack(borderRgb.Word());
    const int first = a.x0 - x - n;  // source column of columns[0], never negative
    const int inLo = std::clamp(-first, 0, int(columns.size()));
    const int inHi = std::clamp(w - first, inLo, int(columns.size()));

    // The border columns are the same on every row: only the source columns change.
    std::fill(columns.begin(), columns.begin() + inLo, border);
    std::fill(columns.begin() + inHi, columns.end(), border);
    for (int Y = a.y0; Y < a.y1; ++Y) {
        Sums::PackRow(columns.data() + inLo, src.Row(Y - y) + first + inLo, inHi - inLo);

        uint64_t sum = WindowSum(columns.data(), 2 * n + 1, inLo, inHi, border);
        const uint64_t* leave = columns.data();
        const uint64_t* enter = columns.data() + 2 * n + 1;
        if constexpr (std::is_same_v<Sums, wSums16>) {
            if (divider.usable) {
                wPixel32* d = dst.Row(Y) + a.x0;
                int i = BlurPairsSse2(d, span, sum, enter, leave, divider, job);
                for (; i < span; ++i) {
                    PutBlurred(d[i], wPixel32::FromWord(Sums::Blurred(sum, div)), job);
                    sum += enter[i] - leave[i];
                }
                continue;
            }
        }
        wPixel32* out = job.mode == wBlurMode::Write ? dst.Row(Y) + a.x0 : scratch.blurred.data();
        for (int i = 0; i < span; ++i) {
            const uint32_t blurred = Sums::Blurred(sum, div);
            std::memcpy(out + i, &blurred, 4);
            sum += enter[i] - leave[i];
        }
        if (job.mode == wBlurMode::Write) continue;
        wPixel32* d = dst.Row(Y) + a.x0;
        if (job.mode == wBlurMode::Mix) {
            dispatch::MixRow(d, scratch.blurred.data(), span, job.ws, job.wd);
        } else {
            std::copy_n(d, span, scratch.mixed.begin());
            dispatch::MixRow(scratch.mixed.data(), scratch.blurred.data(), span, job.ws, job.wd);
            dispatch::AddsRow(d, scratch.mixed.data(), span);
        }
    }
}

void RunBlur(wSurface32& dst, const wSurface32& src, int x, int y, const wBlurJob& job) {
    if (dst.Empty() || src.Empty()) return;
    wBlurArea area;
    if (!BlurArea(dst, src, x, y, job.radius, area)) return;
    if (ForceScalar() || job.radius > kFastMaxRadius) {
        BlurRowsScalar(dst, src, x, y, area, job);
    } else if (job.radius <= wSums16::kMaxRadius) {
        BlurRowsFast<wSums16>(dst, src, x, y, area, job);
    } else {
        BlurRowsFast<wSums21>(dst, src, x, y, area, job);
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
