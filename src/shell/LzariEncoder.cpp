#include "shell/LzariEncoder.h"

#include <memory>

#include "shell/LzariModel.h"

namespace {

using namespace lzari;

constexpr int kNil = kRingSize;  // no node

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Put(int bit) {
        if (bit) byte_ |= mask_;
        mask_ >>= 1;
        if (mask_ == 0) {
            out_.push_back(static_cast<uint8_t>(byte_));
            byte_ = 0;
            mask_ = 0x80;
        }
    }
    // Pads the last byte with 0 bits.
    void Flush() {
        for (int i = 0; i < 7; ++i) Put(0);
    }

private:
    std::vector<uint8_t>& out_;
    unsigned byte_ = 0;
    unsigned mask_ = 0x80;
};

// Longest-match search: one binary search tree per first byte over the strings that start
// at each ring position. Node N + 1 + c is the root for first byte c; kNil marks no node.
class MatchTree {
public:
    MatchTree() {
        for (int i = kRingSize + 1; i <= kRingSize + 256; ++i) rson_[i] = kNil;
        for (int i = 0; i < kRingSize; ++i) dad_[i] = kNil;
    }

    // The ring, with its first F - 1 bytes mirrored after the end so a string of up to F
    // bytes can be compared without wrapping.
    uint8_t text[kRingSize + kMaxMatch - 1] = {};
    int matchPosition = 0;
    int matchLength = 0;

    // Inserts the string at r and finds the longest match among the strings in the tree
    // (the nearest one among equally long matches). A string equal for all F bytes
    // replaces the old node.
    void Insert(int r) {
        int cmp = 1;
        const uint8_t* key = &text[r];
        int p = kRingSize + 1 + key[0];
        rson_[r] = lson_[r] = kNil;
        matchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (rson_[p] != kNil) {
                    p = rson_[p];
                } else {
                    rson_[p] = r;
                    dad_[r] = p;
                    return;
                }
            } else {
                if (lson_[p] != kNil) {
                    p = lson_[p];
                } else {
                    lson_[p] = r;
                    dad_[r] = p;
                    return;
                }
            }
            int i;
            for (i = 1; i < kMaxMatch; ++i) {
                cmp = key[i] - text[p + i];
                if (cmp != 0) break;
            }
            if (i > kThreshold) {
                if (i > matchLength) {
                    matchPosition = (r - p) & (kRingSize - 1);
                    matchLength = i;
                    if (matchLength >= kMaxMatch) break;
                } else if (i == matchLength) {
                    const int distance = (r - p) & (kRingSize - 1);
                    if (distance < matchPosition) matchPosition = distance;
                }
            }
        }
        dad_[r] = dad_[p];
        lson_[r] = lson_[p];
        rson_[r] = rson_[p];
        dad_[lson_[p]] = r;
        dad_[rson_[p]] = r;
        if (rson_[dad_[p]] == p) rson_[dad_[p]] = r;
        else lson_[dad_[p]] = r;
        dad_[p] = kNil;
    }

    void Delete(int p) {
        if (dad_[p] == kNil) return;
        int q;
        if (rson_[p] == kNil) {
            q = lson_[p];
        } else if (lson_[p] == kNil) {
            q = rson_[p];
        } else {
            q = lson_[p];
            if (rson_[q] != kNil) {
                do q = rson_[q];
                while (rson_[q] != kNil);
                rson_[dad_[q]] = lson_[q];
                dad_[lson_[q]] = dad_[q];
                lson_[q] = lson_[p];
                dad_[lson_[p]] = q;
            }
            rson_[q] = rson_[p];
            dad_[rson_[p]] = q;
        }
        dad_[q] = dad_[p];
        if (rson_[dad_[p]] == p) rson_[dad_[p]] = q;
        else lson_[dad_[p]] = q;
        dad_[p] = kNil;
    }

private:
    // Children and parents; index kNil is a scratch node that absorbs writes to "no node".
    int lson_[kRingSize + 1] = {};
    int rson_[kRingSize + 257] = {};
    int dad_[kRingSize + 1] = {};
};

class ArithmeticEncoder {
public:
    explicit ArithmeticEncoder(BitWriter& bits) : bits_(bits) {}

    void EncodeChar(SymbolModel& model, int ch) {
        const int sym = model.charToSym[ch];
        const uint32_t cumAt = model.Cum(sym);
        Narrow(cumAt + model.freq[sym], cumAt, model.total);
        model.Update(sym);
    }

    void EncodePosition(int position) {
        const auto& cum = kPositionModel.cum;
        Narrow(cum[position], cum[position + 1], cum[0]);
    }

    // Two more bits settle a value inside the final interval.
    void Finish() {
        ++shifts_;
        Output(low_ < kQ1 ? 0 : 1);
        bits_.Flush();
    }

private:
    // A bit, then the complements deferred while the interval straddled the middle.
    void Output(int bit) {
        bits_.Put(bit);
        for (; shifts_ > 0; --shifts_) bits_.Put(!bit);
    }

    void Narrow(uint32_t cumHigh, uint32_t cumLow, uint32_t total) {
        const uint32_t range = high_ - low_;
        high_ = low_ + range * cumHigh / total;
        low_ += range * cumLow / total;
        for (;;) {
            if (high_ <= kQ2) {
                Output(0);
            } else if (low_ >= kQ2) {
                Output(1);
                low_ -= kQ2;
                high_ -= kQ2;
            } else if (low_ >= kQ1 && high_ <= kQ3) {
                ++shifts_;
                low_ -= kQ1;
                high_ -= kQ1;
            } else {
                break;
            }
            low_ += low_;
            high_ += high_;
        }
    }

    BitWriter& bits_;
    uint32_t low_ = 0;
    uint32_t high_ = kQ4;
    int shifts_ = 0;
};

}  // namespace

std::vector<uint8_t> LzariEncode(const uint8_t* in, size_t size) {
    std::vector<uint8_t> out;
    if (size == 0) return out;
    out.reserve(size / 2 + 16);
    BitWriter bits(out);
    ArithmeticEncoder coder(bits);
    auto model = std::make_unique<SymbolModel>();
    auto tree = std::make_unique<MatchTree>();
    uint8_t* text = tree->text;

    size_t next = 0;  // next input byte to enter the ring
    int s = 0;
    int r = kRingStart;
    for (int i = s; i < r; ++i) text[i] = ' ';
    int len = 0;
    for (; len < kMaxMatch && next < size; ++len) text[r + len] = in[next++];
    for (int i = 1; i <= kMaxMatch; ++i) tree->Insert(r - i);
    tree->Insert(r);
    do {
        if (tree->matchLength > len) tree->matchLength = len;
        if (tree->matchLength <= kThreshold) {
            tree->matchLength = 1;
            coder.EncodeChar(*model, text[r]);
        } else {
            coder.EncodeChar(*model, 255 - kThreshold + tree->matchLength);
            coder.EncodePosition(tree->matchPosition - 1);
        }
        const int lastMatchLength = tree->matchLength;
        int i = 0;
        for (; i < lastMatchLength && next < size; ++i) {
            tree->Delete(s);
            const uint8_t c = in[next++];
            text[s] = c;
            if (s < kMaxMatch - 1) text[s + kRingSize] = c;
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            tree->Insert(r);
        }
        while (i++ < lastMatchLength) {
            tree->Delete(s);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            if (--len) tree->Insert(r);
        }
    } while (len > 0);
    coder.Finish();
    return out;
}

std::vector<uint8_t> LzariPack(const uint8_t* in, size_t size) {
    const std::vector<uint8_t> stream = LzariEncode(in, size);
    std::vector<uint8_t> out;
    out.reserve(stream.size() + 4);
    const uint32_t n = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}
