#include "shell/Lzari.h"

#include "shell/LzariModel.h"

namespace {

using namespace lzari;

// Bits of the stream, most significant first; past the end every bit is 1. Reading more
// than kLzariTailSlack bytes past the end marks the stream as exhausted.
class BitReader {
public:
    BitReader(const uint8_t* in, size_t size) : in_(in), size_(size) {}

    uint32_t Get() {
        mask_ >>= 1;
        if (mask_ == 0) {
            if (pos_ < size_) {
                byte_ = in_[pos_];
            } else {
                byte_ = 0xFF;
                if (pos_ - size_ >= kLzariTailSlack) exhausted_ = true;
            }
            ++pos_;
            mask_ = 0x80;
        }
        return (byte_ & mask_) != 0;
    }
    bool Exhausted() const { return exhausted_; }

private:
    const uint8_t* in_;
    size_t size_;
    size_t pos_ = 0;
    uint32_t byte_ = 0;
    uint32_t mask_ = 0;
    bool exhausted_ = false;
};

// The arithmetic decoder: interval [low, high) within [0, Q4) and the 17 stream bits in
// value. All products stay below 2^32: at most Q4 * 32767.
class ArithmeticDecoder {
public:
    explicit ArithmeticDecoder(BitReader& bits) : bits_(bits) {
        for (int i = 0; i < kValueBits; ++i) value_ = 2 * value_ + bits_.Get();
    }

    // Smallest symbol i in 1..314 with cum[i] <= target.
    int DecodeSymbol(const SymbolModel& model) {
        const uint32_t total = model.cum[0];
        const uint32_t range = high_ - low_;
        const uint32_t target = ((value_ - low_ + 1) * total - 1) / range;
        int i = 1, j = kCharCount;
        while (i < j) {
            const int k = (i + j) / 2;
            if (model.cum[k] > target) i = k + 1;
            else j = k;
        }
        Narrow(range, model.cum[i - 1], model.cum[i], total);
        return i;
    }

    // Position p in 0..4095 with cum[p + 1] <= target < cum[p].
    int DecodePosition() {
        const auto& cum = kPositionModel.cum;
        const uint32_t total = cum[0];
        const uint32_t range = high_ - low_;
        const uint32_t target = ((value_ - low_ + 1) * total - 1) / range;
        int i = 1, j = kRingSize;
        while (i < j) {
            const int k = (i + j) / 2;
            if (cum[k] > target) i = k + 1;
            else j = k;
        }
        const int p = i - 1;
        Narrow(range, cum[p], cum[p + 1], total);
        return p;
    }

private:
    void Narrow(uint32_t range, uint32_t cumHigh, uint32_t cumLow, uint32_t total) {
        high_ = low_ + range * cumHigh / total;
        low_ = low_ + range * cumLow / total;
        for (;;) {
            if (low_ >= kQ2) {
                value_ -= kQ2;
                low_ -= kQ2;
                high_ -= kQ2;
            } else if (low_ >= kQ1 && high_ <= kQ3) {
                value_ -= kQ1;
                low_ -= kQ1;
                high_ -= kQ1;
            } else if (high_ > kQ2) {
                break;
            }
            low_ += low_;
            high_ += high_;
            value_ = 2 * value_ + bits_.Get();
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
