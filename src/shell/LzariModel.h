#pragma once
// The model shared by the LZARI coder and decoder (LZSS over a 4096-byte ring, adaptive
// arithmetic coding of literals and match lengths, a fixed model for match positions).
//
// Symbols 1..314 stand for characters 0..313: 0..255 are literal bytes, 256..313 are
// match lengths 3..60 (length = character - 253). The symbol table is kept ordered by
// falling frequency, so frequent characters move to small symbol numbers and the
// cumulative-count update (every cum below the symbol) stays short for them.

#include <array>
#include <cstdint>

namespace lzari {

constexpr int kRingSize = 4096;  // N: the sliding window, a power of 2
constexpr int kMaxMatch = 60;    // F: longest match
constexpr int kThreshold = 2;    // matches are longer than this (3..60 bytes)
constexpr int kCharCount = 256 - kThreshold + kMaxMatch;  // 314 characters
constexpr int kRingStart = kRingSize - kMaxMatch;         // first write position, 4036

// Coder precision M = 15: the interval lives in [0, Q4); Q1 and Q3 bound the middle half.
constexpr uint32_t kQ1 = 1u << 15;
constexpr uint32_t kQ2 = 2 * kQ1;
constexpr uint32_t kQ3 = 3 * kQ1;
constexpr uint32_t kQ4 = 4 * kQ1;
constexpr uint32_t kMaxCum = kQ1 - 1;  // frequency total that triggers halving
constexpr int kValueBits = 17;         // M + 2 bits pre-read by the decoder
constexpr uint32_t kUnreachable = 1u << 30;  // above any total plus any count

// Fixed position model: cum[N] = 0, cum[i-1] = cum[i] + 10000 / (i + 200), so near
// positions (recent bytes) are more probable. cum[0] is the total (28 000 and some).
struct PositionModel {
    std::array<uint32_t, kRingSize + 1> cum{};
    constexpr PositionModel() {
        cum[kRingSize] = 0;
        for (int i = kRingSize; i >= 1; --i) cum[i - 1] = cum[i] + 10000u / (i + 200);
    }
};
inline constexpr PositionModel kPositionModel{};

// Adaptive symbol model. freq[0] = 0 is a sentinel that differs from every real frequency
// (all are at least 1), so the search for the first equal-frequency symbol stops there.
// The frequencies of symbols 1..314 never rise with the symbol number.
//
// The method's cumulative counts are cum[i] = sum of freq[j] for j > i, with cum[0] the
// total (at most kMaxCum after an update). Instead of that array, whose update touches
// every entry below the symbol, a Fenwick tree over freq[1..314] gives prefix sums
// P(i) = freq[1] + ... + freq[i] in log steps, and cum[i] = total - P(i).
struct SymbolModel {
    static constexpr int kTreeTopStep = 256;  // largest power of 2 not above 314

    std::array<int, kCharCount> charToSym;
    std::array<int, kCharCount + 1> symToChar;
    std::array<uint32_t, kCharCount + 1> freq;
    // tree[i] = freq[i - lowbit(i) + 1] + ... + freq[i] for i in 1..314; tree[0] unused.
    // Entries past 314 hold a count no search can step over, so the search needs no
    // bounds check and compiles to conditional moves.
    std::array<uint32_t, 2 * kTreeTopStep> tree;
    uint32_t total = 0;

    SymbolModel() {
        for (int sym = kCharCount; sym >= 1; --sym) {
            const int ch = sym - 1;
            charToSym[ch] = sym;
            symToChar[sym] = ch;
            freq[sym] = 1;
        }
        freq[0] = 0;
        symToChar[0] = 0;
        RebuildTree();
    }

    // The method's cum[i].
    uint32_t Cum(int i) const { return total - Prefix(i); }

    // The symbol i in 1..314 with cum[i] <= target < cum[i - 1] (target below the
    // total), and those two counts.
    int Find(uint32_t target, uint32_t& cumAbove, uint32_t& cumAt) const {
        // Smallest i with P(i) >= total - target: walk down the tree to the largest pos
        // with P(pos) < total - target, summing P(pos) on the way.
        const uint32_t wanted = total - target;
        int pos = 0;
        uint32_t sum = 0;
        for (int step = kTreeTopStep; step > 0; step >>= 1) {
            const int next = pos + step;
            const uint32_t withNext = sum + tree[static_cast<size_t>(next)];
            const bool below = withNext < wanted;
            pos = below ? next : pos;
            sum = below ? withNext : sum;
        }
        const int i = pos < kCharCount ? pos + 1 : kCharCount;  // target >= total cannot occur
        cumAbove = total - sum;
        cumAt = cumAbove - freq[i];
        return i;
    }

    void Update(int sym) {
        if (total >= kMaxCum) Halve();
        int i = sym;
        while (freq[i] == freq[i - 1]) --i;
        if (i < sym) {
            const int chI = symToChar[i];
            const int chSym = symToChar[sym];
            symToChar[i] = chSym;
            symToChar[sym] = chI;
            charToSym[chI] = sym;
            charToSym[chSym] = i;
        }
        ++freq[i];
        ++total;
        for (int k = i; k <= kCharCount; k += k & -k) ++tree[k];
    }

private:

    uint32_t Prefix(int i) const {
        uint32_t s = 0;
        for (; i > 0; i -= i & -i) s += tree[i];
        return s;
    }

    // Halves every frequency rounding up, so none drops to 0 and the order is kept.
    void Halve() {
        for (int i = 1; i <= kCharCount; ++i) freq[i] = (freq[i] + 1) >> 1;
        RebuildTree();
    }

    void RebuildTree() {
        total = 0;
        tree.fill(kUnreachable);
        tree[0] = 0;
        for (int i = 1; i <= kCharCount; ++i) {
            tree[i] = freq[i];
            total += freq[i];
        }
        for (int i = 1; i <= kCharCount; ++i) {
            const int parent = i + (i & -i);
            if (parent <= kCharCount) tree[parent] += tree[i];
        }
    }
};

}  // namespace lzari
