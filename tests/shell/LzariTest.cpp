/*
 * Checks LzariPack and LzariDecode against the stored reference streams and against each other. A
 * packed file is a little-endian 32-bit unpacked size followed by the stream. SizeField reads that
 * size, and Unpack decodes into a buffer of exactly that size, expecting the decoder to report all
 * of it. The parameterised tests take each reference vector through decoding, decoding with
 * trailing bytes, and encoding. The rest round-trip varied data, cut a match at the stated size,
 * and stop short streams, always checking that LzariMaxUnpackedSize bounds what the decoder
 * yields.
 */
#include <gtest/gtest.h>

#include <random>

#include "ShellTestFiles.h"
#include "shell/Lzari.h"
#include "shell/LzariEncoder.h"

namespace {

uint32_t SizeField(const Bytes& packed) {
    // packed[3] is cast before the 24-bit shift because it would otherwise be promoted to int, and
    // a top byte of 0x80 or more would shift into the sign bit.
    return packed[0] | packed[1] << 8 | packed[2] << 16 | uint32_t(packed[3]) << 24;
}

Bytes Unpack(const Bytes& packed) {
    const uint32_t size = SizeField(packed);
    Bytes out(size);
    // The decoder's return value must equal the stated size, not merely fill the buffer.
    EXPECT_EQ(LzariDecode(packed.data() + 4, packed.size() - 4, out.data(), out.size()), size);
    return out;
}

const char* const kVectors[] = {"empty.bin",      "one_byte.bin",   "aaaa_10000.bin",
                                "gpl3.txt",       "random_64k.bin", "image_64x64_rgb24.tga"};

class LzariVectors : public ::testing::TestWithParam<const char*> {};

TEST_P(LzariVectors, DecodesReferenceStream) {
    const std::string name = GetParam();
    const Bytes original = LzariVector(name);
    const Bytes packed = LzariVector(name + ".lzari");
    ASSERT_GE(packed.size(), 4u);
    EXPECT_EQ(Unpack(packed), original);
}

// Whatever follows a stream (other entries inside an archive) does not change it.
TEST_P(LzariVectors, DecodingIgnoresBytesAfterTheStream) {
    const std::string name = GetParam();
    const Bytes original = LzariVector(name);
    for (unsigned char fill : {0x00, 0x5a, 0xff}) {
        Bytes packed = LzariVector(name + ".lzari");
        // Sixty-four bytes of filler are appended. Only the output is compared, since the output
        // size alone has to stop the decoder.
        packed.insert(packed.end(), 64, fill);
        Bytes out(original.size());
        LzariDecode(packed.data() + 4, packed.size() - 4, out.data(), out.size());
        EXPECT_EQ(out, original) << int(fill);
    }
}

// The encoder follows the published one step for step, so it reproduces its streams.
TEST_P(LzariVectors, EncoderReproducesReferenceStream) {
    const std::string name = GetParam();
    const Bytes original = LzariVector(name);
    // The whole file, size field included, must match byte for byte.
    EXPECT_EQ(LzariPack(original.data(), original.size()), LzariVector(name + ".lzari"));
}

INSTANTIATE_TEST_SUITE_P(Reference, LzariVectors, ::testing::ValuesIn(kVectors));

// Bytes are drawn below alphabet from a seeded generator, so each case is the same on every run.
Bytes RandomBytes(size_t n, uint32_t seed, int alphabet) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& c : b) c = static_cast<unsigned char>(rng() % alphabet);
    return b;
}

TEST(Lzari, RoundTripsVariedData) {
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"4096 spaces", Bytes(4096, ' ')},
        {"4097 zeros", Bytes(4097, 0)},
        {"run then change", [] {
             Bytes b(5000, 'a');
             b.insert(b.end(), 3000, 'b');
             return b;
         }()},
        {"random", RandomBytes(100000, 1, 256)},
        {"small alphabet", RandomBytes(200000, 2, 4)},
        {"ascending", [] {
             Bytes b(70000);
             // Bytes follow i * 7 + i / 300 taken mod 256, so the step pattern shifts every 300
             // bytes.
             for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7 + i / 300);
             return b;
         }()},
    };
    const Bytes text = LzariVector("gpl3.txt");
    Bytes big;
    while (big.size() < 2u << 20) {  // 2 MB of text with random patches
        big.insert(big.end(), text.begin(), text.end());
        // Seeding with the current size makes each noise patch different.
        const Bytes noise = RandomBytes(5000, static_cast<uint32_t>(big.size()), 256);
        big.insert(big.end(), noise.begin(), noise.end());
    }
    cases.push_back({"2 MB", big});
    for (const auto& [name, data] : cases) {
        const Bytes packed = LzariPack(data.data(), data.size());
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(SizeField(packed), data.size()) << name;
        // The bound is taken on the stream length, without the 4-byte size field.
        EXPECT_LE(data.size(), LzariMaxUnpackedSize(packed.size() - 4)) << name;
        EXPECT_TRUE(Unpack(packed) == data) << name;
    }
}

TEST(Lzari, MatchIsCutAtTheStatedSize) {
    const Bytes data(10000, 'a');
    const Bytes packed = LzariPack(data.data(), data.size());
    // 61 bytes: a literal then a 60-byte match that must stop at byte 45.
    Bytes out(45 + 1, 0xEE);
    // The buffer holds 46 bytes but only 45 are asked for, so out[45] shows whether the match
    // overran.
    EXPECT_EQ(LzariDecode(packed.data() + 4, packed.size() - 4, out.data(), 45), 45u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 45), Bytes(45, 'a'));
    EXPECT_EQ(out[45], 0xEE);
}

TEST(Lzari, StreamCutShortReportsWhatItProduced) {
    const Bytes text = LzariVector("gpl3.txt");
    const Bytes packed = LzariVector("gpl3.txt.lzari");
    const size_t kept = 1000;  // of 13761 stream bytes
    Bytes out(text.size());
    const size_t got = LzariDecode(packed.data() + 4, kept, out.data(), out.size());
    EXPECT_GT(got, 0u);
    EXPECT_LT(got, text.size());
    // A partial decode must still respect the bound for the bytes that were kept.
    EXPECT_LE(got, LzariMaxUnpackedSize(kept));
    // The empty stream gives out after the tail slack.
    EXPECT_LT(LzariDecode(nullptr, 0, out.data(), out.size()), out.size());
}

// The densest stream: all 1 bits keep choosing the most frequent literal, the case the
// size bound is derived from. What it yields must stay under the bound.
TEST(Lzari, DensestStreamStaysUnderTheBound) {
    for (size_t n : {0u, 1u, 16u, 1000u, 20000u}) {
        const Bytes ones(n, 0xFF);
        // The buffer is one byte larger than the bound, so got < out.size() shows that the decoder
        // ran out of stream before reaching the bound. Even n = 0 yields bytes, because bits read
        // past the end come back as 1.
        Bytes out(LzariMaxUnpackedSize(n) + 1);
        const size_t got = LzariDecode(ones.data(), ones.size(), out.data(), out.size());
        EXPECT_LT(got, out.size()) << n;
        EXPECT_GT(got, 0u);
    }
}

}  // namespace
