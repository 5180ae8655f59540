#include "shell/Lzari.h"

#include <array>

#include "shell/LzariModel.h"

namespace {

using namespace lzari;

// Bits of the stream, most significant first, through a 64-bit window; past the end
// every bit is 1. Taking bits beyond kLzariTailSlack bytes past the end marks the stream
// as exhausted.
class BitReader {
public:
    BitReader(const uint8_t* in, size_t size)
        : in_(in), size_(size), limitBits_((size + kLzariTailSlack) * 8) {}

    // The next n bits (1 to 17) as a number.
    uint32_t Take(int n) {
        if (avail_ < n) Refill();
        const uint32_t bits = static_cast<uint32_t>(window_ >> (64 - n));
        window_ <<= n;
        avail_ -= n;
        consumed_ += static_cast<size_t>(n);
        return bits;
    }
    bool Exhausted() const { return consumed_ > limitBits_; }

private:
    void Refill() {
        while (avail_ <= 56) {
            const uint64_t byte = pos_ < size_ ? in_[pos_] : 0xFF;
            ++pos_;
            window_ |= byte << (56 - avail_);
            avail_ += 8;
        }
    }

    const uint8_t* in_;
    size_t size_;
    size_t limitBits_;
    size_t pos_ = 0;
    size_t consumed_ = 0;
    uint64_t window_ = 0;  // upcoming bits from the top
    int avail_ = 0;
};

// Start of the position search: for each bucket of 8 targets, the position of the
// bucket's largest target, which is the smallest position any target of it can give.
// Near positions have shares of up to 49, far ones of 2, so a scan takes at most 4 steps.
constexpr int kPositionBucketBits = 3;
struct PositionStart {
    std::array<uint16_t, (kPositionModel.cum[0] >> kPositionBucketBits) + 1> first{};
    constexpr PositionStart() {
        const auto& cum = kPositionModel.cum;
        int p = kRingSize - 1;
        for (int b = 0; b < static_cast<int>(first.size()); ++b) {
            const uint32_t largest = static_cast<uint32_t>(b) * (1u << kPositionBucketBits) +
                                     (1u << kPositionBucketBits) - 1;
            // Leaves cum[p] > largest >= cum[p + 1]: p is the position of that target.
            while (p > 0 && cum[p] <= largest) --p;
            first[static_cast<size_t>(b)] = static_cast<uint16_t>(p);
        }
    }
};
constexpr PositionStart kPositionStart{};

// The arithmetic decoder: interval [low, high) within [0, Q4] and the 17 stream bits in
// value, low <= value < high for any stream. All products stay below 2^32: at most
// Q4 * 32767.
constexpr uint32_t kValueMask = kQ4 - 1;
class ArithmeticDecoder {
public:
    explicit ArithmeticDecoder(BitReader& bits) : bits_(bits) { value_ = bits_.Take(kValueBits); }

    // Symbol i in 1..314 with cum[i] <= target < cum[i - 1].
    int DecodeSymbol(const SymbolModel& model) {
        const uint32_t total = model.total;
        const uint32_t range = high_ - low_;
        const uint32_t target = ((value_ - low_ + 1) * total - 1) / range;
        uint32_t cumAbove, cumAt;
        const int i = model.Find(target, cumAbove, cumAt);
        Narrow(range, cumAbove, cumAt, total);
        return i;
    }

    // Position p in 0..4095 with cum[p + 1] <= target < cum[p]: the table gives the
    // smallest position of the target's bucket, a short scan the exact one.
    int DecodePosition() {
        const auto& cum = kPositionModel.cum;
        constexpr uint32_t total = kPositionModel.cum[0];  // fixed: divisions become products
        const uint32_t range = high_ - low_;
        uint32_t target = ((value_ - low_ + 1) * total - 1) / range;
        if (target >= total) target = total - 1;  // cannot happen while low <= value < high
        int p = kPositionStart.first[target >> kPositionBucketBits];
        while (cum[p + 1] > target) ++p;
        Narrow(range, cum[p], cum[p + 1], total);
        return p;
    }

private:
    // Inlined so that a constant total turns its divisions into multiplications.
    [[gnu::always_inline]] void Narrow(uint32_t range, uint32_t cumHigh, uint32_t cumLow,
                                       uint32_t total) {
        high_ = low_ + range * cumHigh / total;
        low_ = low_ + range * cumLow / total;
        Renormalise();
    }

    // Doubles the interval until it straddles the middle Q2 without lying inside the
    // middle half [Q1, Q3], shifting in one stream bit per doubling. The leading bits that
    // low and high - 1 share (the interval inside one half, then one quarter...) are
    // shifted out together; the 17-bit mask drops the half left behind, which is what
    // subtracting Q2 does one step at a time. The stepwise rule that checks the middle
    // half first may keep the numbers a multiple of Q2 lower, but it doubles exactly as
    // often and stops in the same state, since a stopping interval straddles Q2 and so
    // has only one place in [0, Q4].
    [[gnu::always_inline]] void Renormalise() {
        for (;;) {
            const uint32_t differing = (low_ ^ (high_ - 1)) << (32 - kValueBits);
            const int n = differing ? __builtin_clz(differing) : kValueBits;
            if (n > 0) {
                const uint32_t ones = (1u << n) - 1;
                low_ = (low_ << n) & kValueMask;
                high_ = ((((high_ - 1) << n) | ones) & kValueMask) + 1;
                value_ = ((value_ << n) | bits_.Take(n)) & kValueMask;
            }
            if (low_ < kQ1 || high_ > kQ3) return;
            value_ -= kQ1;
            low_ -= kQ1;
            high_ -= kQ1;
            low_ += low_;
            high_ += high_;
            value_ = 2 * value_ + bits_.Take(1);
        }
    }

    BitReader& bits_;
    uint32_t low_ = 0;
    uint32_t high_ = kQ4;
    uint32_t value_ = 0;
};

}  // namespace

size_t LzariDecode(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    if (outSize == 0) return 0;
    BitReader bits(in, inSize);
    ArithmeticDecoder coder(bits);
    SymbolModel model;
    // Positions before the write position start as spaces, the rest as 0.
    uint8_t ring[kRingSize] = {};
    for (int i = 0; i < kRingStart; ++i) ring[i] = ' ';
    unsigned r = kRingStart;
    size_t count = 0;
    while (count < outSize) {
        const int sym = coder.DecodeSymbol(model);
        const int c = model.symToChar[sym];
        model.Update(sym);
        if (c < 256) {
            out[count++] = static_cast<uint8_t>(c);
            ring[r] = static_cast<uint8_t>(c);
            r = (r + 1) & (kRingSize - 1);
        } else {
            unsigned from = (r - coder.DecodePosition() - 1) & (kRingSize - 1);
            size_t length = static_cast<size_t>(c - 253);
            if (length > outSize - count) length = outSize - count;
            for (size_t k = 0; k < length; ++k) {
                const uint8_t b = ring[from];
                from = (from + 1) & (kRingSize - 1);
                out[count++] = b;
                ring[r] = b;
                r = (r + 1) & (kRingSize - 1);
            }
        }
        if (bits.Exhausted() && count < outSize) break;
    }
    return count;
}
