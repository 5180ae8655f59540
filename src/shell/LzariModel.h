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
// cum[i] = sum of freq[j] for j > i; cum[0] is the total, at most kMaxCum after an update.
struct SymbolModel {
    std::array<int, kCharCount> charToSym;
    std::array<int, kCharCount + 1> symToChar;
    std::array<uint32_t, kCharCount + 1> freq;
    std::array<uint32_t, kCharCount + 1> cum;

    SymbolModel() {
        cum[kCharCount] = 0;
        for (int sym = kCharCount; sym >= 1; --sym) {
            const int ch = sym - 1;
            charToSym[ch] = sym;
            symToChar[sym] = ch;
            freq[sym] = 1;
            cum[sym - 1] = cum[sym] + 1;
        }
        freq[0] = 0;
        symToChar[0] = 0;
    }

    void Update(int sym) {
        if (cum[0] >= kMaxCum) Halve();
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
        while (--i >= 0) ++cum[i];
    }

private:
    // Halves every frequency rounding up, so none drops to 0.
    void Halve() {
        uint32_t c = 0;
        for (int i = kCharCount; i > 0; --i) {
            cum[i] = c;
            freq[i] = (freq[i] + 1) >> 1;
            c += freq[i];
        }
        cum[0] = c;
    }
};

}  // namespace lzari
