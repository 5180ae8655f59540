// The decoder against a plain step-by-step reference of the LZARI method, on valid and on
// random (hostile) streams: the outputs and the point where a stream runs out must agree.
#include <gtest/gtest.h>

#include <random>

#include "ShellTestFiles.h"
#include "shell/Lzari.h"
#include "shell/LzariEncoder.h"
#include "shell/LzariModel.h"

namespace {

using namespace lzari;

// The method's symbol model as published: a cumulative-count array whose update adds 1 to
// every entry below the symbol.
struct PlainSymbolModel {
    // charToSym maps each character to its symbol, and symToChar maps each symbol back. Symbols
    // run from 1 to kCharCount.
    int charToSym[kCharCount];
    int symToChar[kCharCount + 1];
    // cum[i] sums freq over the symbols above i, so cum[0] is the total and cum[kCharCount] is 0.
    uint32_t freq[kCharCount + 1];
    uint32_t cum[kCharCount + 1];

    // Character c starts as symbol c + 1 with frequency 1, giving cum[i] = kCharCount - i. freq[0]
    // stays 0 so that the search in Update halts at symbol 1.
    PlainSymbolModel() {
        cum[kCharCount] = 0;
        for (int sym = kCharCount; sym >= 1; --sym) {
            charToSym[sym - 1] = sym;
            symToChar[sym] = sym - 1;
            freq[sym] = 1;
            cum[sym - 1] = cum[sym] + 1;
        }
        freq[0] = 0;
    }

    void Update(int sym) {
        // When the total reaches kMaxCum, each frequency is halved rounding up, so none falls to
        // 0. cum is then rebuilt from the last symbol upward.
        if (cum[0] >= kMaxCum) {
            uint32_t c = 0;
            for (int i = kCharCount; i > 0; --i) {
                cum[i] = c;
                c += (freq[i] = (freq[i] + 1) >> 1);
            }
            cum[0] = c;
        }
        // sym moves to the lowest symbol with the same frequency, which keeps frequencies
        // non-increasing with symbol number. With freq[1..3] = 5, 4, 4, updating symbol 3 swaps it
        // with 2, so freq[2] becomes 5 and cum[1] and cum[0] go up by one.
        int i = sym;
        while (freq[i] == freq[i - 1]) --i;
        if (i < sym) {
            const int chI = symToChar[i], chSym = symToChar[sym];
            symToChar[i] = chSym;
            symToChar[sym] = chI;
            charToSym[chI] = sym;
            charToSym[chSym] = i;
        }
        ++freq[i];
        while (--i >= 0) ++cum[i];
    }
};

// One bit at a time, checks in the published order, no shortcuts.
size_t ReferenceDecode(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    if (outSize == 0) return 0;
    size_t bitsTaken = 0;
    // Bits are read most significant first. Past the end of the input they come back as 1, and
    // bitsTaken counts them as well.
    auto bit = [&]() -> uint32_t {
        const size_t byte = bitsTaken / 8;
        const int shift = 7 - static_cast<int>(bitsTaken % 8);
        ++bitsTaken;
        return byte < inSize ? (in[byte] >> shift) & 1 : 1;
    };
    uint32_t low = 0, high = kQ4, value = 0;
    for (int i = 0; i < kValueBits; ++i) value = 2 * value + bit();
    // The interval doubles while it lies in the upper half, the lower half or the middle half,
    // with value shifted by the same offset and one bit taken in each time. It stops once low <
    // kQ2 < high without fitting in the middle half.
    auto renormalise = [&] {
        for (;;) {
            if (low >= kQ2) {
                value -= kQ2, low -= kQ2, high -= kQ2;
            } else if (low >= kQ1 && high <= kQ3) {
                value -= kQ1, low -= kQ1, high -= kQ1;
            } else if (high > kQ2) {
                break;
            }
            low += low;
            high += high;
            value = 2 * value + bit();
        }
    };
    PlainSymbolModel model;
    const auto& pcum = kPositionModel.cum;
    // The ring starts with kRingStart spaces, and early matches may copy from them.
    uint8_t ring[kRingSize] = {};
    for (int i = 0; i < kRingStart; ++i) ring[i] = ' ';
    int r = kRingStart;
    size_t count = 0;
    while (count < outSize) {
        uint32_t range = high - low;
        // target is value's offset inside [low, high), scaled to the model's total cum[0]. Symbol
        // 1 holds the top of the scale, and higher symbols lie lower on it.
        const uint32_t target = ((value - low + 1) * model.cum[0] - 1) / range;
        int sym = 1;
        while (model.cum[sym] > target) ++sym;  // linear: smallest sym with cum <= target
        // Symbol sym owns [cum[sym], cum[sym-1]) of the total, so the interval shrinks to that
        // share of range.
        high = low + range * model.cum[sym - 1] / model.cum[0];
        low = low + range * model.cum[sym] / model.cum[0];
        renormalise();
        // The character is read before Update, because Update may swap sym with a lower symbol.
        const int c = model.symToChar[sym];
        model.Update(sym);
        // Characters below 256 are literal bytes, and any higher one is a match whose length is c
        // - 253. Character 256, for example, copies 3 bytes.
        if (c < 256) {
            out[count++] = static_cast<uint8_t>(c);
            ring[r] = static_cast<uint8_t>(c);
            r = (r + 1) % kRingSize;
        } else {
            range = high - low;
            // The position is coded with the fixed kPositionModel. p is the index whose range
            // [pcum[p+1], pcum[p]) holds ptarget.
            const uint32_t ptarget = ((value - low + 1) * pcum[0] - 1) / range;
            int p = 0;
            while (pcum[p + 1] > ptarget) ++p;
            high = low + range * pcum[p] / pcum[0];
            low = low + range * pcum[p + 1] / pcum[0];
            renormalise();
            // The match starts p + 1 bytes behind the write position. The copy runs byte by byte,
            // so an overlapping match repeats bytes it has just written.
            const int from = r - p - 1;
            // The copy is cut off when outSize is reached, so a match can end mid-way.
            for (int k = 0; k < c - 253 && count < outSize; ++k) {
                // Adding kRingSize before the second modulo brings a negative from back into the
                // ring.
                const uint8_t b = ring[((from + k) % kRingSize + kRingSize) % kRingSize];
                out[count++] = b;
                ring[r] = b;
                r = (r + 1) % kRingSize;
            }
        }
        // Decoding stops once the bits read pass the input plus kLzariTailSlack bytes. This is the
        // run-out point the decoder under test must share.
        if (bitsTaken > (inSize + kLzariTailSlack) * 8 && count < outSize) break;
    }
    return count;
}

// Both buffers start as 0xAA, so bytes that either decoder leaves unwritten must match as well.
void ExpectSameAsReference(const Bytes& stream, size_t outSize, const std::string& what) {
    Bytes fast(outSize, 0xAA), ref(outSize, 0xAA);
    const size_t gotFast = LzariDecode(stream.data(), stream.size(), fast.data(), outSize);
    const size_t gotRef = ReferenceDecode(stream.data(), stream.size(), ref.data(), outSize);
    EXPECT_EQ(gotFast, gotRef) << what;
    EXPECT_TRUE(fast == ref) << what;
}

// The tree-based model gives the published counts and the same symbol for every target.
TEST(LzariReference, SymbolModelMatchesThePublishedOne) {
    SymbolModel fast;
    PlainSymbolModel plain;
    std::mt19937 rng(7);
    for (int step = 0; step < 60000; ++step) {
        // Skewed choices so that a few symbols grow large and the total is halved often.
        const int sym = 1 + static_cast<int>(rng() % (step % 3 ? 8 : kCharCount));
        if (step % 997 == 0) {
            for (int i = 0; i <= kCharCount; ++i) ASSERT_EQ(fast.Cum(i), plain.cum[i]) << step;
            for (uint32_t target = 0; target < plain.cum[0]; target += 1 + rng() % 50) {
                uint32_t above, at;
                const int i = fast.Find(target, above, at);
                // Find returns the symbol i with cum[i] <= target < cum[i-1], along with those two
                // bounds.
                ASSERT_TRUE(plain.cum[i] <= target && target < plain.cum[i - 1]) << step;
                ASSERT_EQ(above, plain.cum[i - 1]);
                ASSERT_EQ(at, plain.cum[i]);
            }
        }
        ASSERT_EQ(fast.symToChar[sym], plain.symToChar[sym]);
        fast.Update(sym);
        plain.Update(sym);
    }
}

TEST(LzariReference, ValidStreamsDecodeAlike) {
    for (const char* name : {"gpl3.txt", "random_64k.bin", "image_64x64_rgb24.tga"}) {
        const Bytes packed = LzariVector(std::string(name) + ".lzari");
        // The first 4 bytes of the stored file, the size field, are skipped. The output size comes
        // from the unpacked original.
        ExpectSameAsReference(Bytes(packed.begin() + 4, packed.end()), LzariVector(name).size(), name);
    }
}

TEST(LzariReference, RandomStreamsDecodeAlike) {
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        // Streams are 0 to 199 bytes long, and each is decoded to 0 to 4999 bytes.
        Bytes stream(rng() % 200);
        // Mix of uniform bytes, long runs of 0 or 0xff, and sparse bits.
        const int kind = round % 4;
        for (auto& b : stream) {
            const uint32_t x = rng();
            // Kinds 1 and 2 make about 7 bytes in 8 equal to 0xff or 0x00. Kind 3 sets a single
            // bit per byte.
            b = kind == 0 ? static_cast<uint8_t>(x)
              : kind == 1 ? (x % 8 ? 0xff : static_cast<uint8_t>(x >> 8))
              : kind == 2 ? (x % 8 ? 0x00 : static_cast<uint8_t>(x >> 8))
                          : static_cast<uint8_t>(1u << (x % 8));
        }
        ExpectSameAsReference(stream, rng() % 5000, "round " + std::to_string(round));
    }
}

}  // namespace
